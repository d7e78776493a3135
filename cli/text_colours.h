#pragma once

#include <QString>

#include <optional>

namespace xc::cli {

// A colour as a person types it in --text: the album's colour name ("clRed"), its Chinese
// ("红色") or English ("red") name, or "#rrggbb". `name` is what the album stores: the album's
// colour name, or the "#rrggbb" text for a colour without one.
struct TypedColour {
    QString name;
    quint32 value = 0;  // 0x00BBGGRR, as the album stores colours
};
std::optional<TypedColour> typedColour(const QString& typed);

// The accepted names for the help: "clRed 红色 red, …".
QString typedColourNames();

}  // namespace xc::cli
