// The album file reader: any bytes as an album file, checked and, when they pass, migrated and
// turned into an album.
#include "core/album_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const xc::Result<xc::AlbumModel> album = xc::readAlbumFile(xc::fuzz::writeScratch(QStringLiteral("album.xcalbum"), data, size));
    if (!album.ok() && album.error().isEmpty())
        __builtin_trap();  // a refusal always says why
    return 0;
}
