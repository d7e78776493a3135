#pragma once

#include <QtGlobal>

class QPainter;

namespace xc::ui {

// The desktop's icons for the program's files: a page with a turned corner carrying the
// program's mark; a package adds a strap with a clasp across the page.
enum class DocumentIcon { Album, Package };

void paintDocumentIcon(QPainter& painter, qreal size, DocumentIcon kind);

}  // namespace xc::ui
