/*
 * Asks fontconfig for the installed fonts of a family and returns the file of the first one that
 * has a path, or an empty string.
 */
#include "platform/report_writer/font_lookup.h"

#include <fontconfig/fontconfig.h>

namespace go::report {

std::string findFontFile(const std::string& family) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return {};
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, static_cast<char*>(nullptr));
    // FcFontList returns only fonts that match the pattern; FcFontMatch would offer a substitute
    // for a missing family.
    FcFontSet* fonts = objects ? FcFontList(nullptr, pattern, objects) : nullptr;
    std::string file;
    for (int i = 0; fonts && i < fonts->nfont && file.empty(); ++i) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
    }
    if (fonts) FcFontSetDestroy(fonts);
    if (objects) FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return file;
}

}  // namespace go::report
