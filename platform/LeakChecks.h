// Whether this build checks for leaks at the program's end (ASan or LSan), and the checker's
// interface where it does: VD_LEAKS_CHECKED is 1 then, 0 otherwise.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define VD_LEAKS_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(VD_LEAKS_CHECKED)
#define VD_LEAKS_CHECKED 1
#endif
#if !defined(VD_LEAKS_CHECKED)
#define VD_LEAKS_CHECKED 0
#endif

#if VD_LEAKS_CHECKED
#include <sanitizer/lsan_interface.h>
#endif
