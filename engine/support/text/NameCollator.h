#pragma once

#include <unicode/uversion.h>

#include <memory>
#include <string_view>

// ICU's namespace is versioned ("icu_72"), with "icu" an alias of it.
U_NAMESPACE_BEGIN
class Collator;
U_NAMESPACE_END

namespace zividadaz {

// Orders display names as the user's language sorts them, ignoring case but not accents: the
// order of lists the user names things in (presets, brand kits). Built per sort; not shared
// between threads.
class NameCollator {
 public:
  NameCollator();
  ~NameCollator();
  NameCollator(const NameCollator&) = delete;
  NameCollator& operator=(const NameCollator&) = delete;

  // Whether `a` sorts before `b`. Names that differ only in case are unordered (false both ways).
  bool ascending(std::string_view a, std::string_view b) const;

  // Whether `a` lists before `b` by their `name`s: as `ascending`, except that exactly equal
  // names are ordered by `id`.
  template <class Named>
  bool listsBefore(const Named& a, const Named& b) const {
    if (a.name == b.name) return a.id < b.id;
    return ascending(a.name, b.name);
  }

 private:
  std::unique_ptr<icu::Collator> collator_;
};

}  // namespace zividadaz
