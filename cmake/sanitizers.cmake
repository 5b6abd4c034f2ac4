# Sanitizer and fuzzing builds. Either one instruments every target with AddressSanitizer and
# UndefinedBehaviorSanitizer; undefined behaviour stops the program so that a test or a fuzz
# run fails on it. Link-time optimisation stays off there: it slows the instrumented build and
# blurs the stacks in reports.
set(vantrel_sanitizers address,undefined)
if(VANTREL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "VANTREL_FUZZ needs clang: configure with CC=clang CXX=clang++")
    endif()
    # Coverage feedback from all of our code; only the fuzz targets link libFuzzer's main().
    set(vantrel_sanitizers fuzzer-no-link,${vantrel_sanitizers})
endif()

if(VANTREL_SANITIZE OR VANTREL_FUZZ)
    add_compile_options(-fsanitize=${vantrel_sanitizers} -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
