# Debian's hardening flags, as its packages are built (dpkg-buildflags): checked buffer
# functions, stack protector, and a relocation table that is read-only once the program is
# loaded. Off in the sanitizer and fuzzing builds, which check more than these do and whose
# run-time does not go together with _FORTIFY_SOURCE; that needs optimisation, so a Debug
# build leaves it out.
if(VANTREL_HARDENING AND NOT (VANTREL_SANITIZE OR VANTREL_FUZZ))
    add_compile_options(-fstack-protector-strong
                        $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
