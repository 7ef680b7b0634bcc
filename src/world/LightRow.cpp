/*
 * Reads and writes a light row in the order position, radius, start radius, end radius, timer,
 * type, colour. Reading stops quietly at the first missing field, and the light keeps its defaults
 * for the fields after it.
 */
#include "world/LightRow.h"

#include "world/EditorLevel.h"
#include "world/FieldRow.h"
#include "world/MissionFields.h"

Light* readLightRow(EditorLevel& level, std::string_view row) {
    MissionFields in(row);
    Vector3 position;
    if (!in.v(position)) return nullptr;  // not a light row at all
    Light* light = level.EditorLevel::addLight(0.0f, 0.0f, 0.0f);
    in.f(light->radius);
    in.f(light->startRadius);
    in.f(light->endRadius);
    in.f(light->timer);
    in.i(light->lightType);
    in.v(light->colour);
    light->baseRadius = light->radius;
    // baseRadius starts at the read radius, and setTimer copies the timer into period.
    light->setTimer(light->timer);
    light->setPosition(position);
    return light;
}

void writeLightRow(std::ostream& out, const Light& l) {
    FieldRow().v(l.position).f(l.radius).f(l.startRadius).f(l.endRadius).f(l.timer).i(l.lightType).v(l.colour).writeTo(out);
}
