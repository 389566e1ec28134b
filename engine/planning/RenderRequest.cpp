#include "engine/planning/RenderRequest.h"

namespace zividadaz {

RenderRequest RenderRequest::make(RenderRequest fields) {
  fields.duration = fields.duration >= 0 ? fields.duration : 0;
  return fields;
}

}  // namespace zividadaz
