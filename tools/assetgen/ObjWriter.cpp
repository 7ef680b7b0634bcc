/*
 * Turns a Model into OBJ and MTL text. writeModel first checks material names and each triangle's
 * material index. It then orders triangles by material and passes each corner's position, texture
 * coordinate and normal through three Pool instances, which merge values equal at four decimals
 * and hand out 1-based OBJ indices. Finally it writes the pooled v, vt and vn lines ahead of the
 * face lines. materialText writes entries only for materials that some triangle uses.
 */
#include "ObjWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace {

// Values are written with four decimals, so entries equal at that precision
// share one line.
long long quantise(float v) { return std::llround(double(v) * 10000.0); }

// Pool key made of three quantised values; equality is exact on the rounded integers.
struct Key {
    long long a, b, c;
    bool operator==(const Key& o) const { return a == o.a && b == o.b && c == o.c; }
};
struct KeyHash {
    size_t operator()(const Key& k) const {
        return size_t(k.a * 73856093LL) ^ size_t(k.b * 19349663LL) ^ size_t(k.c * 83492791LL);
    }
};

class Pool {
public:
    // Returns the 1-based index that OBJ expects: the first new key gets 1 and a repeated key gets
    // its earlier index, so keys() holds entries in first-seen order.
    int index(float a, float b, float c) {
        const Key k{quantise(a), quantise(b), quantise(c)};
        auto it = map_.find(k);
        if (it != map_.end()) return it->second;
        keys_.push_back(k);
        const int id = int(keys_.size());
        map_.emplace(k, id);
        return id;
    }
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::unordered_map<Key, int, KeyHash> map_;
    std::vector<Key> keys_;
};

// Always takes three values; formats with fewer conversions are called with zero padding
// arguments, and output longer than the buffer is cut to 127 characters.
void appendf(std::string& out, const char* format, double a, double b, double c) {
    char line[128];
    const int n = std::snprintf(line, sizeof line, format, a, b, c);
    if (n > 0) out.append(line, size_t(std::min(n, int(sizeof line) - 1)));
}

double dequantise(long long v) {
    const double d = double(v) / 10000.0;
    return d == 0 ? 0.0 : d;  // no "-0.0000"
}

bool validNames(const Model& model) {
    for (size_t i = 0; i < model.materials.size(); ++i) {
        const std::string& a = model.materials[i].name;
        if (a.empty() || a.find_first_of(" \t\r\n") != std::string::npos) return false;
        // Containment is checked in both directions across all pairs, so identical names clash
        // too, as would "ice" and "ice_core".
        for (size_t j = 0; j < model.materials.size(); ++j)
            if (i != j && model.materials[j].name.find(a) != std::string::npos) return false;
    }
    return true;
}

bool writeFile(const std::string& path, const std::string& text) {
    // Binary mode writes the newline characters unchanged.
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Reports failure on a failed open, a short write or a failed close.
    return std::fclose(f) == 0 && ok;
}

std::string materialText(const Model& model, const std::vector<bool>& used) {
    std::string out;
    bool delayWritten = false;
    for (size_t i = 0; i < model.materials.size(); ++i) {
        // Unused materials get no entry, so the MTL lists only what the faces reference.
        if (!used[i]) continue;
        const Material& m = model.materials[i];
        out += "newmtl " + m.name + "\n";
        appendf(out, "Ka %.4f %.4f %.4f\n", std::min(m.ambient.x, 1.5f), std::min(m.ambient.y, 1.5f),
                std::min(m.ambient.z, 1.5f));
        appendf(out, "Kd %.4f %.4f %.4f\n", m.diffuse.x, m.diffuse.y, m.diffuse.z);
        appendf(out, "Ks %.4f %.4f %.4f\n", m.specular.x, m.specular.y, m.specular.z);
        appendf(out, "Ns %.4f\n", m.shininess, 0, 0);
        // The sphere-map switch must come before the texture it applies to.
        if (m.sphereMap) out += "use_sphereMap\n";
        if (m.alphaTest) out += "use_alpha\n";
        if (m.blendMode != 0) {
            char line[64];
            std::snprintf(line, sizeof line, "use_blend: %d %.4f\n", m.blendMode, double(m.blendAlpha));
            out += line;
        }
        const bool animated = m.scrollS != 0 || m.scrollT != 0 || m.turn != 0;
        // The delay belongs to the whole model, so it is written once, just before the first
        // animated material's scroll or turn keys.
        if (animated && !delayWritten) {
            char line[64];
            std::snprintf(line, sizeof line, "textureTranslateDelay: %d\n", model.animationDelay);
            out += line;
            delayWritten = true;
        }
        if (m.scrollS != 0) appendf(out, "textureTranslate_S: %.4f\n", m.scrollS, 0, 0);
        if (m.scrollT != 0) appendf(out, "textureTranslate_T: %.4f\n", m.scrollT, 0, 0);
        if (m.turn != 0) appendf(out, "textureRotate: %.4f\n", m.turn, 0, 0);
        if (!m.texture.empty()) {
            // The -s scale option appears only when both repeats are non-zero; otherwise the plain
            // map line is written.
            if (m.repeatU != 0 && m.repeatV != 0) {
                char line[64];
                std::snprintf(line, sizeof line, "map_Kd -s %.4f %.4f ", double(m.repeatU), double(m.repeatV));
                out += line + m.texture + "\n";
            } else {
                out += "map_Kd " + m.texture + "\n";
            }
        }
        if (!m.normalMap.empty()) out += "map_Kn " + m.normalMap + "\n";
        out += "\n";
    }
    return out;
}

}  // namespace

bool writeModel(const std::string& folder, const Model& model) {
    if (!validNames(model)) {
        std::fprintf(stderr, "assetgen: model %s has clashing material names\n", model.name.c_str());
        return false;
    }
    std::vector<bool> used(model.materials.size(), false);
    for (const Tri& t : model.mesh.tris) {
        // An out-of-range index stops the write before any file is opened.
        if (t.material < 0 || size_t(t.material) >= model.materials.size()) {
            std::fprintf(stderr, "assetgen: model %s has a triangle without material\n", model.name.c_str());
            return false;
        }
        used[size_t(t.material)] = true;
    }
    // Faces grouped by material, in material order, each group in build order.
    std::vector<size_t> order(model.mesh.tris.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // A stable sort keeps each material's triangles in build order, and each material forms one
    // contiguous usemtl block.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return model.mesh.tris[a].material < model.mesh.tris[b].material; });

    Pool positions, coords, normals;
    std::string faces;
    faces.reserve(order.size() * 40);
    int current = -1;
    for (size_t i : order) {
        const Tri& t = model.mesh.tris[i];
        // current starts at -1, which no valid index equals, so the first face always gets a
        // usemtl line.
        if (t.material != current) {
            current = t.material;
            faces += "usemtl " + model.materials[size_t(current)].name + "\n";
        }
        int idx[9];
        for (int k = 0; k < 3; ++k) {
            const Corner& c = t.c[k];
            idx[k * 3] = positions.index(c.p.x, c.p.y, c.p.z);
            // Texture coordinates share the three-component pool with a zero third value and are
            // later written with two components.
            idx[k * 3 + 1] = coords.index(c.t.u, c.t.v, 0);
            idx[k * 3 + 2] = normals.index(c.n.x, c.n.y, c.n.z);
        }
        char line[128];
        const int n = std::snprintf(line, sizeof line, "f %d/%d/%d %d/%d/%d %d/%d/%d\n", idx[0], idx[1], idx[2],
                                    idx[3], idx[4], idx[5], idx[6], idx[7], idx[8]);
        faces.append(line, size_t(n));
    }

    // Faces were formatted first because the pools fill during indexing; the vertex lists they
    // refer to are now placed ahead of them.
    std::string obj = "# " + model.name + ", generated\nmtllib " + model.name + ".mtl\n";
    obj.reserve(faces.size() * 2);
    for (const Key& k : positions.keys()) appendf(obj, "v %.4f %.4f %.4f\n", dequantise(k.a), dequantise(k.b), dequantise(k.c));
    for (const Key& k : coords.keys()) {
        char line[64];
        const int n = std::snprintf(line, sizeof line, "vt %.4f %.4f\n", dequantise(k.a), dequantise(k.b));
        obj.append(line, size_t(n));
    }
    for (const Key& k : normals.keys()) appendf(obj, "vn %.4f %.4f %.4f\n", dequantise(k.a), dequantise(k.b), dequantise(k.c));
    obj += faces;

    const std::string base = folder + "/" + model.name;
    // The MTL is written first, and if that fails the OBJ is not attempted.
    return writeFile(base + ".mtl", materialText(model, used)) && writeFile(base + ".obj", obj);
}
