# Flags for the project's own code (not for third-party code such as GoogleTest).
add_library(bel_flags INTERFACE)
target_compile_features(bel_flags INTERFACE cxx_std_17)
# Sources are UTF-8; every text in the program is code page 932. GCC converts the literals
# itself. Clang knows no execution character set but UTF-8: it compiles only a mirror of the tree
# whose literals scripts/cp932-literals.py has turned into code page 932 byte escapes.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  if(NOT BEL_LITERALS_AS_BYTES)
    message(FATAL_ERROR "Clang builds only the mirror made by scripts/cp932-literals.py "
                        "(configure it with -DBEL_LITERALS_AS_BYTES=ON); use scripts/sanitize-build.sh")
  endif()
  target_compile_options(bel_flags INTERFACE -finput-charset=UTF-8)
else()
  target_compile_options(bel_flags INTERFACE -finput-charset=UTF-8 -fexec-charset=CP932)
endif()
target_compile_options(bel_flags INTERFACE -Wall -Wextra -Werror -Wno-multichar)
# BelVersion.h, made from the file VERSION.
target_include_directories(bel_flags INTERFACE ${BEL_GENERATED_INCLUDE})
if(WIN32)
  target_compile_definitions(bel_flags INTERFACE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
  target_link_options(bel_flags INTERFACE -static -static-libgcc -static-libstdc++)
  # The same bytes from every build of one commit, whatever the folder and the clock: the
  # folders are written into the debug information and __FILE__ under fixed names (the build
  # folder's mapping comes last, so that it wins for a build folder inside the tree), and the PE
  # header carries no link time.
  target_compile_options(bel_flags INTERFACE
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
    -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
  target_link_options(bel_flags INTERFACE -Wl,--no-insert-timestamp)
endif()

# The sanitizer build (Clang, native): everything, tests included, with AddressSanitizer and
# UndefinedBehaviorSanitizer, any finding fatal, and libFuzzer's coverage for the fuzz targets.
option(BEL_SANITIZE "Build with AddressSanitizer, UndefinedBehaviorSanitizer and fuzz targets (Clang)" OFF)
if(BEL_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang" OR CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "BEL_SANITIZE needs the native Clang build")
  endif()
  set(BEL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
  add_compile_options(${BEL_SANITIZER_FLAGS} -fsanitize=fuzzer-no-link)
  add_link_options(${BEL_SANITIZER_FLAGS})
endif()

# A GUI program of the cross build, with the hardening a 32-bit PE header can state:
# - DYNAMIC_BASE: loaded at a random address (the relocations are kept for it);
# - NX_COMPAT: no code runs from data pages;
# - NO_SEH: the program registers no structured exception handler (GCC's exceptions here are
#   DWARF tables, not SEH frames), so no overwritten handler record in it can ever be called;
# - TERMINAL_SERVER_AWARE: no compatibility shims for it on a terminal server.
# HIGH_ENTROPY_VA is for 64-bit programs only, and this linker makes no Control Flow Guard
# tables. LARGE_ADDRESS_AWARE is left off: the accounting libraries share the process, and
# whether they take addresses above 2 GB is not ours to promise.
# tests/win/release/check-pe.py reads these flags back from the built programs.
function(bel_windows_program target)
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE TRUE)
  target_link_options(${target} PRIVATE
    -Wl,--dynamicbase -Wl,--nxcompat -Wl,--no-seh -Wl,--tsaware)
endfunction()
