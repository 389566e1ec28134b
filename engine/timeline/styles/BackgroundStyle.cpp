#include "engine/timeline/styles/BackgroundStyle.h"

#include <string_view>

#include "engine/support/values/Hasher.h"

namespace zividadaz {
namespace {

// Member names in case order, matching the variant's alternatives.
constexpr std::array<std::string_view, 4> kCaseKeys{"solid", "gradient", "wallpaper", "image"};

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// clang 14 does not deduce aggregate template arguments by itself.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

BackgroundStyle BackgroundStyle::fromJson(const JsonNode& node) {
  const std::size_t found = node.oneCaseKey(kCaseKeys);
  const JsonNode payload = node.child(kCaseKeys[found]);
  switch (found) {
    case 0: return solid(payload.required<std::string>("colorHex"));
    case 1: return gradient(payload.required<std::string>("startHex"), payload.required<std::string>("endHex"));
    case 2: return wallpaper(payload.required<BuiltInWallpaperStyle>("id"));
    default: return image(payload.required<std::string>("path"));
  }
}

void to_json(Json& json, const BackgroundStyle& background) {
  const std::string key(kCaseKeys[background.value.index()]);
  json = Json::object();
  json[key] = std::visit(Overloaded{
                             [](const BackgroundStyle::Solid& s) {
                               return Json{{"colorHex", s.colorHex}};
                             },
                             [](const BackgroundStyle::Gradient& g) {
                               return Json{{"startHex", g.startHex}, {"endHex", g.endHex}};
                             },
                             [](const BackgroundStyle::Wallpaper& w) {
                               return Json{{"id", w.id}};
                             },
                             [](const BackgroundStyle::Image& i) {
                               return Json{{"path", i.path}};
                             },
                         },
                         background.value);
}

}  // namespace zividadaz

std::size_t std::hash<zividadaz::BackgroundStyle>::operator()(
    const zividadaz::BackgroundStyle& background) const noexcept {
  using namespace zividadaz;
  Hasher hasher;
  hasher.add(static_cast<std::uint64_t>(background.value.index()));
  std::visit(Overloaded{
                 [&](const BackgroundStyle::Solid& s) { hasher.add(s.colorHex); },
                 [&](const BackgroundStyle::Gradient& g) { hasher.add(g.startHex).add(g.endHex); },
                 [&](const BackgroundStyle::Wallpaper& w) { hasher.add(rawValue(w.id)); },
                 [&](const BackgroundStyle::Image& i) { hasher.add(i.path); },
             },
             background.value);
  return hasher.value();
}
