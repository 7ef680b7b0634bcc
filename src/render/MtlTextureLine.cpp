#include "render/MtlTextureLine.h"

#include "config/LineScan.h"
#include "render/ObjText.h"

namespace {

// A word that is a whole number, taken only when it is one, so a file name
// that starts with digits is not eaten.
bool takeNumber(std::string_view& text, float& out) {
    std::string_view scan = text;
    std::string_view word = objtext::word(scan);
    float value = 0.0f;
    if (word.empty() || scanFloatField(word, value) != FloatField::Finite || !word.empty()) return false;
    out = value;
    text = scan;
    return true;
}

// Up to `most` numbers; returns how many were read.
int takeNumbers(std::string_view& text, float* out, int most) {
    int n = 0;
    while (n < most && takeNumber(text, out[n])) ++n;
    return n;
}

// The option's own word when it is the next one ("on", "off", a channel, a
// type, a colour space).
void takeWord(std::string_view& text) { objtext::word(text); }

enum class Arguments { Numbers1, Numbers2, Numbers3, OneWord, OnOff };

struct Option {
    std::string_view name;
    Arguments arguments;
};

constexpr Option kOptions[] = {
    {"-s", Arguments::Numbers3},      {"-o", Arguments::Numbers3},       {"-t", Arguments::Numbers3},
    {"-mm", Arguments::Numbers2},     {"-bm", Arguments::Numbers1},      {"-boost", Arguments::Numbers1},
    {"-texres", Arguments::Numbers1}, {"-blendu", Arguments::OnOff},     {"-blendv", Arguments::OnOff},
    {"-clamp", Arguments::OnOff},     {"-cc", Arguments::OnOff},         {"-imfchan", Arguments::OneWord},
    {"-type", Arguments::OneWord},    {"-colorspace", Arguments::OneWord},
};

const Option* findOption(std::string_view word) {
    for (const Option& o : kOptions)
        if (o.name == word) return &o;
    return nullptr;
}

}  // namespace

MtlTextureLine readTextureLine(std::string_view rest) {
    MtlTextureLine result;
    for (;;) {
        skipBlanks(rest);
        std::string_view scan = rest;
        const Option* option = findOption(objtext::word(scan));
        // Anything that is not a known option starts the file name.
        if (!option) break;
        rest = scan;
        float numbers[3] = {1.0f, 1.0f, 1.0f};
        switch (option->arguments) {
            case Arguments::Numbers1:
            case Arguments::Numbers2:
            case Arguments::Numbers3: {
                const int most = option->arguments == Arguments::Numbers1   ? 1
                                 : option->arguments == Arguments::Numbers2 ? 2
                                                                            : 3;
                const int n = takeNumbers(rest, numbers, most);
                // An option without its number is a damaged line: no file
                // is guessed from what follows.
                if (n == 0) return result;
                if (option->name == "-s" && n > 0) {
                    result.scaled = true;
                    result.scale[0] = numbers[0];
                    result.scale[1] = n > 1 ? numbers[1] : 1.0f;
                }
                break;
            }
            case Arguments::OnOff: {
                std::string_view peek = rest;
                const std::string_view value = objtext::word(peek);
                if (value == "on" || value == "off") rest = peek;
                break;
            }
            case Arguments::OneWord: takeWord(rest); break;
        }
    }
    result.fileName = trimEnd(rest);
    return result;
}
