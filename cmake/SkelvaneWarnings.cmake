# One interface target carries our warning flags so every target of ours builds alike.
add_library(skelvane_warnings INTERFACE)
target_compile_options(skelvane_warnings INTERFACE
    $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wno-unused-parameter>)
