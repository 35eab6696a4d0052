# Read by ctest before it starts any test of a build with the undefined-behaviour checker
# (VP_CHECK_UNDEFINED): a report names the calls that led to it, so that it says which handler
# ran where. Options the caller set are kept.
if(NOT DEFINED ENV{UBSAN_OPTIONS} OR "$ENV{UBSAN_OPTIONS}" STREQUAL "")
    set(ENV{UBSAN_OPTIONS} "print_stacktrace=1")
endif()
