// Managed state: one object per type, created once at start-up and shared by reference with the
// commands. Registering a type twice is a programming error and aborts start-up.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace tomril {

class YonetilenDurum {
 public:
  template <class T>
  T& yonet(std::shared_ptr<T> nesne) {
    for (auto& [tur, _] : nesneler_) {
      if (tur == std::type_index(typeid(T))) {
        std::fprintf(stderr, "yonetilen durum iki kez kaydedildi: %s\n", typeid(T).name());
        std::abort();
      }
    }
    nesneler_.emplace_back(std::type_index(typeid(T)), nesne);
    return *nesne;
  }

  template <class T>
  T& al() const {
    for (auto& [tur, nesne] : nesneler_)
      if (tur == std::type_index(typeid(T))) return *static_cast<T*>(nesne.get());
    std::fprintf(stderr, "yonetilmeyen durum istendi: %s\n", typeid(T).name());
    std::abort();
  }

 private:
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> nesneler_;
};

}  // namespace tomril
