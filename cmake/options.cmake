# Every build setting of the project, in one place; the summary at the end of configuring
# lists them with their values.
include(FeatureSummary)

option(VANTREL_SANITIZE "Build everything with AddressSanitizer and UBSan" OFF)
option(VANTREL_FUZZ "Build the libFuzzer targets in fuzz/ (needs clang)" OFF)
option(VANTREL_HARDENING
       "Build with Debian's hardening flags (not with sanitizers or fuzzing)" ON)
option(VANTREL_BENCHMARKS "Build the benchmarks in bench/ (run by hand, never by ctest)" OFF)
option(VANTREL_REQUIRE_DOCS
       "Stop when the manual pages cannot be made, and fail the packaging tests that cannot run"
       OFF)
set(VANTREL_CONTACT_EMAIL "kontakt@example.org"
    CACHE STRING "Contact e-mail address the About window shows and opens")
set(VANTREL_HOMEPAGE_HOST "www.example.org"
    CACHE STRING "Host name of the home page the About window shows and opens")

add_feature_info(Sanitizers VANTREL_SANITIZE "AddressSanitizer and UBSan in every target")
add_feature_info(Fuzzing VANTREL_FUZZ "libFuzzer targets in fuzz/")
add_feature_info(Hardening VANTREL_HARDENING
                 "fortified functions, stack protector, read-only relocations; not with \
sanitizers or fuzzing")
add_feature_info(Benchmarks VANTREL_BENCHMARKS "benchmark programs in bench/")
add_feature_info(Contact ON "e-mail ${VANTREL_CONTACT_EMAIL}, home page ${VANTREL_HOMEPAGE_HOST}")
