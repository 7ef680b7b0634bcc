/*
 * Writes a unit cube as OBJ text into a string stream and parses that text back into a model.
 * addBoxPlatform then shares the one model among many platforms, stretching it to each box's size
 * and moving it to the box's centre.
 */
#include "support/BoxPlatforms.h"

#include <sstream>

#include "interior/InteriorObjects.h"
#include "render/ObjModel.h"

std::unique_ptr<ObjModel> unitCubeModel() {
    std::ostringstream obj;
    // Bits 0, 1 and 2 of i pick x, y and z at ±0.5, so OBJ vertex i+1 is corner i; for example, i
    // = 5 gives (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i)
        obj << "v " << (i & 1 ? 0.5 : -0.5) << ' ' << (i & 2 ? 0.5 : -0.5) << ' ' << (i & 4 ? 0.5 : -0.5) << '\n';
    obj << "vt 0 0\nvn 0 0 1\n";
    const int faces[][3] = {{1, 3, 4}, {1, 4, 2}, {5, 6, 8}, {5, 8, 7}, {1, 2, 6}, {1, 6, 5},
                            {3, 7, 8}, {3, 8, 4}, {1, 5, 7}, {1, 7, 3}, {2, 4, 8}, {2, 8, 6}};
    for (const auto& f : faces) obj << "f " << f[0] << "/1/1 " << f[1] << "/1/1 " << f[2] << "/1/1\n";
    auto model = std::make_unique<ObjModel>();
    std::istringstream in(obj.str());
    model->readObj(in, "", nullptr);
    model->computePlanes();
    return model;
}

Platform& addBoxPlatform(PlatformList& platforms, ObjModel& cube, const Vector3& lo, const Vector3& hi, bool ladder) {
    auto platform = std::make_unique<Platform>();
    platform->model = &cube;
    // The cube spans -0.5..0.5, so scaling by hi - lo and centring at the midpoint fills lo..hi;
    // for example, x from 2 to 6 gives scale 4, centre 4.
    platform->scale = hi - lo;
    platform->rebuildCollision();
    platform->setPosition((lo + hi) * 0.5f);
    platform->special = ladder ? 1 : 0;
    platforms.push_back(std::move(platform));
    return *platforms.back();
}
