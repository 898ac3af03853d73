# Flags for the project's own code (not for third-party code such as GoogleTest).
add_library(bel_flags INTERFACE)
target_compile_features(bel_flags INTERFACE cxx_std_17)
# Sources are UTF-8; every text in the program is code page 932.
target_compile_options(bel_flags INTERFACE
  -finput-charset=UTF-8 -fexec-charset=CP932
  -Wall -Wextra -Werror -Wno-multichar)
if(WIN32)
  target_compile_definitions(bel_flags INTERFACE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
  target_link_options(bel_flags INTERFACE -static -static-libgcc -static-libstdc++)
endif()

# A GUI program of the cross build.
function(bel_windows_program target)
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE TRUE)
endfunction()
