// Loading and releasing a drawable model: the mesh read, then its textures.
#include "render/ObjModel.h"

namespace {

// Any number other than 1, 2 or 3, including 0, gets s4.
TextureHandle screenTexture(int number, TextureHandle s1, TextureHandle s2, TextureHandle s3, TextureHandle s4) {
    switch (number) {
        case 1: return s1;
        case 2: return s2;
        case 3: return s3;
        default: return s4;
    }
}

}  // namespace

ObjModel::~ObjModel() { release(); }

bool ObjModel::loadData(const std::string& path, TextureHandle screen1, TextureHandle screen2,
                        TextureHandle screen3, TextureHandle screen4) {
    // The old textures and lists are freed before readObjFile replaces the materials that hold
    // them.
    release();
    if (!readObjFile(path)) return false;
    for (ObjMaterial& m : materials) {
        if (m.screen) {
            m.diffuseTexture = screenTexture(m.screenNumber, screen1, screen2, screen3, screen4);
            // hasDiffuseTexture follows whether the handle is valid, so an empty screen handle or
            // a failed load draws the material untextured.
            m.hasDiffuseTexture = static_cast<bool>(m.diffuseTexture);
        } else if (m.hasDiffuseTexture) {
            m.diffuseTexture = loadTexture(m.diffuseTexturePath, m.diffuseTextureMode);
            m.hasDiffuseTexture = static_cast<bool>(m.diffuseTexture);
        }
        if (m.hasNormalMap) {
            m.normalMap = loadTexture(m.normalMapPath, TextureMode::mipmapped);
            m.hasNormalMap = static_cast<bool>(m.normalMap);
        }
    }
    // This runs after the normal maps load because a failed map clears hasNormalMap, and that
    // decides whether tangents are needed.
    computeTangents();
    released = false;
    return true;
}

void ObjModel::loadAndCompile(const std::string& path, TextureHandle screen1, TextureHandle screen2,
                              TextureHandle screen3, TextureHandle screen4) {
    loadData(path, screen1, screen2, screen3, screen4);
    compileModel();
    // Also for a missing file, so its empty list is deleted on release.
    released = false;
}

void ObjModel::prepareCollision() {
    computePlanes();
    // assignDebris fills faceChunk, which compileChunks needs to build the chunk lists.
    assignDebris();
    compileChunks();
}

void ObjModel::setScreenTexture(TextureHandle handle) {
    for (ObjMaterial& m : materials) {
        if (!m.screen) continue;
        m.diffuseTexture = handle;
        m.hasDiffuseTexture = static_cast<bool>(handle);
    }
}

void ObjModel::release() {
    // Because of this early return, a second release, including the one from the destructor, does
    // nothing.
    if (released) return;
    for (ObjMaterial& m : materials) {
        // Screen textures belong to whoever handed them in.
        if (m.hasDiffuseTexture && !m.screen) releaseTexture(m.diffuseTexture);
        if (m.hasNormalMap) releaseTexture(m.normalMap);
    }
    // Textures are released before clearData, since clearData drops the materials that hold their
    // handles.
    deleteLists();
    clearData();
    released = true;
}
