#pragma once

#include <pthread.h>

#include <string>
#include <string_view>

namespace zividadaz {

// Names the calling thread for debuggers and `top`; Linux keeps the first 15 characters.
inline void nameCurrentThread(std::string_view name) {
  const std::string shortened(name.substr(0, 15));
  pthread_setname_np(pthread_self(), shortened.c_str());
}

}  // namespace zividadaz
