# Read by ctest before it starts any test: every test process gets its freed memory overwritten
# (MALLOC_PERTURB_) and handed out again without the per-thread cache that keeps a freed block
# untouched for a while (tcache_count=0), so a test or a program that reads an object after its
# deletion fails at once, in the test that did it, rather than once in many runs.
if(DEFINED ENV{GLIBC_TUNABLES} AND NOT "$ENV{GLIBC_TUNABLES}" STREQUAL "")
    set(ENV{GLIBC_TUNABLES} "$ENV{GLIBC_TUNABLES}:glibc.malloc.tcache_count=0")
else()
    set(ENV{GLIBC_TUNABLES} "glibc.malloc.tcache_count=0")
endif()
set(ENV{MALLOC_PERTURB_} "165")
