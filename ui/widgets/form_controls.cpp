/*
 * Builds the small controls the style windows share: a colour box, a reset button, and rows that
 * pair controls with that button or show a song's two times. Widgets are created as children of
 * `parent`. The returned layouts have no parent, so the caller must add them to its own layout.
 */
#include "ui/widgets/form_controls.h"

#include "core/colour_names.h"
#include "ui/shell/theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace xc::ui {

QComboBox* colourBox(QWidget* parent, const QString& current)
{
    auto* box = new QComboBox(parent);
    for (const NamedColour& colour : namedColours()) {
        QPixmap swatch(14, 14);
        swatch.fill(colourFromValue(colour.value));
        // The entry text is the colour's name and its data is the number as a string, so the
        // selection below matches by name.
        box->addItem(QIcon(swatch), QString::fromLatin1(colour.name), QString::number(colour.value));
    }
    // On a non-editable box, a `current` that matches no name selects nothing new, which leaves
    // the first colour chosen.
    box->setCurrentText(current);
    return box;
}

QPushButton* resetButton(QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("默认"), parent);
    button->setFixedWidth(52);
    return button;
}

QHBoxLayout* withResetButton(QWidget* parent, QLayout* controls, const std::function<void()>& reset)
{
    auto* row = new QHBoxLayout;
    // Stretch 1 gives the controls all the spare width, while the button keeps its fixed 52
    // pixels.
    row->addLayout(controls, 1);
    QPushButton* button = resetButton(parent);
    // The button is the context object, so the connection and its copy of `reset` go away with the
    // button.
    QObject::connect(button, &QPushButton::clicked, button, reset);
    row->addWidget(button);
    return row;
}

QHBoxLayout* withResetButton(QWidget* parent, QWidget* control, const std::function<void()>& reset)
{
    auto* controls = new QHBoxLayout;
    controls->addWidget(control);
    return withResetButton(parent, controls, reset);
}

QHBoxLayout* songTimesRow(QWidget* parent, QLabel* current, QLabel* total)
{
    for (QLabel* time : {current, total})
        time->setFont(uiFont(15, true));
    // Only the current time is tinted accent; the total keeps the normal text colour.
    current->setStyleSheet(QStringLiteral("color: %1;").arg(theme::accent.name()));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("当前"), parent));
    row->addWidget(current);
    row->addStretch();
    row->addWidget(new QLabel(QStringLiteral("总长"), parent));
    row->addWidget(total);
    return row;
}

}  // namespace xc::ui
