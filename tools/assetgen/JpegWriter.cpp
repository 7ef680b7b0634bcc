/*
 * Converts an Image into an 8-bit RGB baseline JPEG through libjpeg, one scanline at a time
 * through a single reused row buffer. A fatal libjpeg error becomes a longjmp back into writeJpeg,
 * which then destroys the compressor, closes the file and returns false.
 */
#include "JpegWriter.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

// libjpeg reports fatal errors through this hook; jump back out instead of exiting.
struct ErrorTrap {
    // Must stay the first member, because onFatalError casts the err pointer that libjpeg hands
    // back into the whole ErrorTrap.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void onFatalError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1); }

// Clamps to 0..1 and rounds, so 0.5 becomes 128 and anything above 1 becomes 255.
JSAMPLE toSample(float v) { return static_cast<JSAMPLE>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

bool writeJpeg(const Image& image, const std::string& path, int quality) {
    // Everything that owns memory is made before setjmp, so a jump leaks nothing.
    std::vector<JSAMPLE> row(size_t(image.width()) * 3);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    jpeg_compress_struct info{};
    ErrorTrap trap{};
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = onFatalError;
    if (setjmp(trap.jump)) {
        jpeg_destroy_compress(&info);
        std::fclose(file);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so the colour fields are set before this call.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Rgba& p = image.at(x, y);
            row[size_t(x) * 3] = toSample(p.r);
            row[size_t(x) * 3 + 1] = toSample(p.g);
            row[size_t(x) * 3 + 2] = toSample(p.b);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // A failed flush on close also counts as failure.
    return std::fclose(file) == 0;
}
