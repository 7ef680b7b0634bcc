#include "world/ModelCache.h"

#include "render/ObjModel.h"

ModelCache::ModelCache() = default;
ModelCache::~ModelCache() { clear(); }
ModelCache::ModelCache(ModelCache&&) noexcept = default;

// Names are matched whole: a cached "Models/ship.obj" must not answer a
// request for "Models/bigship.obj".
ObjModel* ModelCache::find(const std::string& path) const {
    for (const Entry& e : entries_)
        if (e.name == path) return e.model.get();
    return nullptr;
}

ObjModel* ModelCache::get(const std::string& path) {
    if (ObjModel* m = find(path)) return m;
    auto model = std::make_unique<ObjModel>();
    if (graphics) {
        if (!model->loadData(path)) return nullptr;
        model->compileModel();
        model->prepareCollision();
    } else {
        if (!model->readObjFile(path)) return nullptr;
        model->computePlanes();
        model->assignDebris();
    }
    if (model->faceCount() == 0) return nullptr;
    entries_.push_back({path, std::move(model)});
    return entries_.back().model.get();
}

// Each model releases its textures and lists itself; one read headless
// holds none.
void ModelCache::clear() { entries_.clear(); }

void ModelCache::stepAnimations() {
    for (Entry& entry : entries_)
        if (entry.model) entry.model->stepAnimations();
}
