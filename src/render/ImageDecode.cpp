#include "render/ImageDecode.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <fstream>

#include "render/ImageHeader.h"

void prepareImageDecoding() {
    static const bool ready = [] {
        // Inside the game the application object has set wx up; tests and
        // tools have none, and wxImage needs at least the base library up.
        if (!wxTheApp) wxInitialize();
        wxInitAllImageHandlers();
        return true;
    }();
    (void)ready;
}

namespace {

bool sizeAcceptable(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxTextureSize && height <= kMaxTextureSize;
}

// Refuses a header that states a size no texture could have, before the
// decoder allocates for it. Formats the check does not know pass through.
bool headerAcceptable(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    const auto size = peekImageSize(file);
    return !size || sizeAcceptable(size->width, size->height);
}

}  // namespace

bool decodeTextureFile(const std::string& path, PackedTexture& out) {
    out = PackedTexture{};
    prepareImageDecoding();
    if (!headerAcceptable(path)) return false;

    wxLogNull quiet;  // a damaged file is not worth a message box
    wxImage image;
    if (!image.LoadFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_ANY) || !image.IsOk()) return false;
    if (!sizeAcceptable(image.GetWidth(), image.GetHeight())) return false;
    // GIF and some BMP files give their transparency as one mask colour, not
    // as an alpha plane: the masked pixels become fully transparent.
    if (!image.HasAlpha() && image.HasMask()) image.InitAlpha();

    ImagePlanes planes;
    planes.width = image.GetWidth();
    planes.height = image.GetHeight();
    planes.rgb = image.GetData();
    planes.alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    out = packTexture(planes);
    return !out.empty();
}
