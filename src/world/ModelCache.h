#pragma once
// The level's models, loaded once per file name and shared by every object
// that shows them. Headless (before a GL context exists, and in tests) only
// the mesh data is read: positions, faces, planes, bounds and debris cells;
// with graphics the textures and display lists are made as well.
#include <memory>
#include <string>
#include <vector>

class ObjModel;

class ModelCache {
public:
    ModelCache();
    ~ModelCache();
    ModelCache(const ModelCache&) = delete;
    ModelCache& operator=(const ModelCache&) = delete;
    ModelCache(ModelCache&&) noexcept;

    // Set once a GL context exists; models loaded afterwards are compiled.
    bool graphics = false;

    // The model of path, loaded on first use. Null when the file cannot be
    // read or holds no triangles; such a path is tried again next time.
    ObjModel* get(const std::string& path);
    // Already loaded, or null.
    ObjModel* find(const std::string& path) const;
    // One frame of every model's texture animation.
    void stepAnimations();
    // Releases every model.
    void clear();
    int size() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        std::string name;
        std::unique_ptr<ObjModel> model;
    };
    std::vector<Entry> entries_;
};
