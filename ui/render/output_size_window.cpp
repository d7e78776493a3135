/*
 * A dialog that lists the output sizes for one album kind, adds a list of image formats only for
 * the image-sequence kind, and shows the current choice beside them. A row change in either list
 * calls showChoice, which reads choice() and refreshes the labels and the optional note. m_formats
 * and m_note stay null when they are not built, and both choice and showChoice test them before
 * use.
 */
#include "ui/render/output_size_window.h"

#include "core/keywords.h"
#include "ui/shell/theme.h"
#include "ui/widgets/plain_text.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace xc::ui {

OutputSizeWindow::OutputSizeWindow(const QString& kind, QWidget* parent)
    : FramedDialog(QStringLiteral("输出相册尺寸"), parent), m_kind(kind), m_sizeList(outputSizeList(kind)),
      m_sizes(new QListWidget(body())), m_sizeDisplay(new QLabel(body())), m_kindDisplay(plainLabel(body()))
{
    m_sizes->setObjectName(QStringLiteral("ListBox_chicun"));
    // DVD disc sizes get the accent colour only when the kind is DVD. Under other kinds the same
    // sizes look plain.
    for (const QSize& size : m_sizeList.sizes) {
        auto* item = new QListWidgetItem(outputSizeEntry(size), m_sizes);
        // The sizes a DVD player plays stand out from the file sizes.
        if (isDvdDiscSize(size) && kind == kw::kindDvd)
            item->setForeground(theme::accent);
    }
    // The default row is set before the connect, so showChoice first runs at the constructor's
    // end, once every label exists.
    m_sizes->setCurrentRow(m_sizeList.defaultIndex);
    connect(m_sizes, &QListWidget::currentRowChanged, this, &OutputSizeWindow::showChoice);

    auto* lists = new QGridLayout;
    lists->setHorizontalSpacing(16);
    auto* sizeTitle = new QLabel(QStringLiteral("相册尺寸"), body());
    lists->addWidget(sizeTitle, 0, 0);
    lists->addWidget(m_sizes, 1, 0);
    if (kind == kw::kindImages) {
        m_formats = new QListWidget(body());
        m_formats->setObjectName(QStringLiteral("ListBox_geshi"));
        m_formats->addItems(imageSequenceFormats());
        m_formats->setCurrentRow(0);
        connect(m_formats, &QListWidget::currentRowChanged, this, &OutputSizeWindow::showChoice);
        lists->addWidget(new QLabel(QStringLiteral("图片格式"), body()), 0, 1);
        lists->addWidget(m_formats, 1, 1);
    }
    // Every size is in view at once; the choice reads beside the lists.
    m_sizes->setMinimumHeight(m_sizes->count() * m_sizes->sizeHintForRow(0) + 2 * m_sizes->frameWidth() + 2);
    auto* displays = new QGridLayout;
    displays->addWidget(new QLabel(QStringLiteral("当前输出相册尺寸："), body()), 0, 0);
    displays->addWidget(m_sizeDisplay, 1, 0);
    displays->addWidget(new QLabel(QStringLiteral("输出电子相册类型："), body()), 2, 0);
    displays->addWidget(m_kindDisplay, 3, 0);
    displays->setRowStretch(4, 1);
    // The display column goes after the last list, which is column 1 normally and column 2 when
    // the format list exists, and it takes the spare width.
    lists->addLayout(displays, 1, lists->columnCount());
    lists->setColumnStretch(lists->columnCount() - 1, 1);
    for (QLabel* value : {m_sizeDisplay, m_kindDisplay}) {
        value->setFont(uiFont(14, true));
        value->setStyleSheet(QStringLiteral("color: %1;").arg(theme::accent.name()));
    }

    QPushButton* reset = dialogButton(QStringLiteral("默认"), body());
    QPushButton* start = dialogButton(QStringLiteral("开始制作"), body());
    start->setDefault(true);
    // Returning to the default row triggers showChoice through currentRowChanged, unless that row
    // is already current.
    connect(reset, &QPushButton::clicked, this, [this] { m_sizes->setCurrentRow(m_sizeList.defaultIndex); });
    connect(start, &QPushButton::clicked, this, &QDialog::accept);

    bodyLayout()->addLayout(lists);
    // Whether the note label exists is decided once, from the default size. Later sizes may blank
    // its text but never create it.
    if (!outputSizeNote(kind, m_sizeList.defaultSize()).isEmpty()) {
        m_note = new QLabel(body());
        m_note->setObjectName(QStringLiteral("Label_chicun_shuoming"));
        m_note->setWordWrap(true);
        bodyLayout()->addWidget(m_note);
    }
    bodyLayout()->addLayout(buttonRow({reset, start}));
    showChoice();
    // Tall enough for the wrapped note under the lists.
    const int width = kind == kw::kindImages ? 730 : 660;
    // The wider 730 leaves room for the format column. heightForWidth allows for the wrapped note,
    // with 290 as the floor.
    resize(width, std::max(290, heightForWidth(width)));
}

OutputChoice OutputSizeWindow::choice() const
{
    OutputChoice choice;
    // A current row of -1 is read as 0, and value() gives an empty QSize if there are no sizes at
    // all.
    choice.size = m_sizeList.sizes.value(std::max(0, m_sizes->currentRow()));
    if (m_formats)
        choice.imageFormat = m_formats->currentItem() ? m_formats->currentItem()->text() : imageSequenceFormats().first();
    return choice;
}

void OutputSizeWindow::showChoice()
{
    const OutputChoice current = choice();
    m_sizeDisplay->setText(outputSizeEntry(current.size));
    // For image sequences the format stands where the kind would.
    m_kindDisplay->setText(m_formats ? current.imageFormat : m_kind);
    if (m_note)
        m_note->setText(outputSizeNote(m_kind, current.size));
}

}  // namespace xc::ui
