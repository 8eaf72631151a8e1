// Choosing the vector writer by a file name's extension.
#include "vector/ofVectorFile.h"

#include <cctype>
#include <vector>

#include "vector/ofPdfWriter.h"
#include "vector/ofSvgWriter.h"

namespace {

// The lower-cased extension alone picks the writer, and both public functions get it from
// extensionOf(), so the names ofIsVectorFilePath() accepts are those ofWriteVectorFile() has a
// writer for.
std::string extensionOf(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a directory: "out.svg/frame" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
    std::string ext = path.substr(dot + 1);
    // tolower() is undefined for negative values, which a plain char can hold.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

}  // namespace

bool ofIsVectorFilePath(const std::string& path) {
    const std::string ext = extensionOf(path);
    return ext == "svg" || ext == "pdf";
}

bool ofWriteVectorFile(const std::string& path, const ofVectorFrame& frame, double dpi, std::string* error) {
    const std::string ext = extensionOf(path);
    if (ext == "svg") return ofWriteSvg(path, frame, dpi, error);
    if (ext == "pdf") return ofWritePdf(path, std::vector<const ofVectorFrame*>{&frame}, dpi, error);
    if (error != nullptr) *error = "cannot write " + path + ": not an .svg or .pdf name";
    return false;
}
