/*
 * Builds the window from layout tables and keeps it in step with the lesson, which holds the entry
 * state and draws on the plot's surface. A click reaches onKey with the key's number, the lesson
 * handles it, and mirrorEntry then copies the resulting captions, visibility and status line into
 * the labels and renews the texts for screen readers. The widgets hold no entry state of their
 * own. Fonts and icon are set only by present, which is therefore the way to show the window.
 */
#include "form1.h"

#include "fonts.h"
#include "icon.h"
#include "lesson/layout.h"
#include "entry/formula_text.h"
#include "entry/key_table.h"
#include "app/plot_view.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>

namespace quarvelle {

namespace {

QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QRect rectOf(Box box) { return {box.left, box.top, box.width, box.height}; }

QLabel *makeLabel(QWidget *parent, std::string_view name, std::string_view caption, Box box)
{
    auto *label = new QLabel(qs(caption), parent);
    label->setObjectName(qs(name));
    label->setGeometry(rectOf(box));
    return label;
}

// Black text whatever the desktop's colour scheme: the label lies on the
// window's fixed green or yellow, not on a themed background.
void inkBlack(QLabel *label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
}

void paintOpaque(QLabel *label, QColor background)
{
    inkBlack(label);
    // Read again after inkBlack, so that this copy keeps the black text.
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    label->setPalette(palette);
    // Without this a label leaves its background unpainted and the Window colour set above has no
    // effect.
    label->setAutoFillBackground(true);
}

const QColor windowGreen(128, 255, 128);
const QColor panelOrange(255, 128, 0);

} // namespace

// The lesson takes its surface from picture_, so the plot must be created first. The build steps
// come before stackAndOrderFocus, which looks labels up by name and walks keys_, and before
// mirrorEntry, which writes into the labels they create.
Form1::Form1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , picture_(new PlotView(plotSide, this))
    , lesson_(picture_->surface())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(qs(quarvelle::windowTitle));
    setFixedSize(clientWidth, clientHeight);
    // The green is painted, not set in the palette: a palette of the window's
    // own would be copied into each key, and the style caches a key's face
    // per palette, so every key would keep its own picture of every state.
    setAttribute(Qt::WA_OpaquePaintEvent);

    buildPlot();
    buildKeypad();
    buildFormulaDisplay();
    buildStatusLine();
    stackAndOrderFocus();

    // What the window's Load did: grid, entry state and status line, all
    // before the window is first shown.
    lesson_.load();
    mirrorEntry();
}

void Form1::buildPlot()
{
    picture_->setObjectName(QStringLiteral("Picture1"));
    picture_->move(plotLeft, plotTop);
    picture_->setFocusPolicy(Qt::TabFocus);
    picture_->setAccessibleName(QStringLiteral("座標平面"));
    for (const AxisLabel &axis : axisLabels) {
        // The plot is the parent here, so the box counts from the plot's corner, not the window's.
        QLabel *label = makeLabel(picture_, axis.name, axis.caption, axis.box);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        inkBlack(label);
    }
}

void Form1::buildKeypad()
{
    auto *group = new QButtonGroup(this);
    for (const KeySpec &k : keypad) {
        const int id = static_cast<int>(k.key);
        auto *button = new QPushButton(qs(k.caption), this);
        button->setObjectName(QStringLiteral("Command%1").arg(id));
        button->setGeometry(keyColumnLeft[k.column], keyRowTop[k.row], keyWidth, keyHeight);
        button->setAccessibleName(qs(k.accessibleName));
        button->setAutoDefault(false);
        group->addButton(button, id);
        // Key numbers start at 1 and the array at 0: number 15 is named Command15 and stored in
        // keys_[14]. The group hands the same number back to onKey, which casts it to Key.
        keys_[id - 1] = button;
    }
    connect(group, &QButtonGroup::idClicked, this, &Form1::onKey);
}

// The cell labels are siblings of the panel, not its children, so what lies on top is settled
// later by stackAndOrderFocus. Each is stored under its cell's number, the index by which
// mirrorEntry reads the display's cells.
void Form1::buildFormulaDisplay()
{
    QLabel *panel = makeLabel(this, "Label7", "", panelBox);
    formulaPanel_ = panel;
    paintOpaque(panel, panelOrange);

    for (const DisplayLabel &place : displayLabels) {
        QLabel *label = makeLabel(this, place.name, "", place.box);
        label->setAlignment((place.align == Align::Left ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop);
        paintOpaque(label, panelOrange);
        cellLabels_[static_cast<int>(place.cell)] = label;
    }
}

void Form1::present()
{
    show();
    applyFonts();
    setWindowIcon(applicationIcon());
}

void Form1::applyFonts()
{
    // Despite their names, the sizes in the layout tables are used as pixels, which is what
    // gothicFont takes.
    const QFont axisFont = gothicFont(fixedGothicFamilies(), axisPointSize);
    for (const AxisLabel &axis : axisLabels)
        picture_->findChild<QLabel *>(qs(axis.name))->setFont(axisFont);
    for (const KeySpec &k : keypad)
        keys_[static_cast<int>(k.key) - 1]->setFont(gothicFont(proportionalGothicFamilies(), k.pointSize));
    formulaPanel_->setFont(gothicFont(proportionalGothicFamilies(), panelPointSize));
    for (const DisplayLabel &place : displayLabels)
        cellLabels_[static_cast<int>(place.cell)]->setFont(
            gothicFont(proportionalGothicFamilies(), place.pointSize, place.bold));
}

void Form1::buildStatusLine()
{
    statusLabel_ = makeLabel(this, "Label11", "Label11", statusBox);
    inkBlack(statusLabel_);
}

void Form1::stackAndOrderFocus()
{
    // Each raise puts a label above all its siblings, so the list is walked backwards: for A, B, C
    // the calls go C, B, A and A ends on top.
    for (auto it = labelStackTopFirst.rbegin(); it != labelStackTopFirst.rend(); ++it)
        findChild<QLabel *>(qs(*it), Qt::FindDirectChildrenOnly)->raise();

    // Tab goes from the plot to the keys in the order of their numbers, each pair linked to the
    // one before.
    QWidget *previous = picture_;
    for (QPushButton *key : keys_) {
        setTabOrder(previous, key);
        previous = key;
    }
}

void Form1::paintEvent(QPaintEvent *event)
{
    // The window is marked as painting itself opaquely, so Qt clears nothing beforehand and the
    // whole exposed area must be filled here.
    QPainter(this).fillRect(event->rect(), windowGreen);
}

void Form1::onKey(int id)
{
    lesson_.press(static_cast<Key>(id));
    mirrorEntry();
    // The labels repaint themselves when their text changes, but the plot has to be told that its
    // surface may have been drawn on. The repaint is queued, not done at once.
    picture_->update();
}

void Form1::mirrorEntry()
{
    const Entry &entry = lesson_.entry();
    for (int i = 0; i < cellCount; ++i) {
        const CellView &cell = entry.display.cells[i];
        cellLabels_[i]->setText(QString::fromStdString(cell.caption));
        cellLabels_[i]->setVisible(cell.visible);
    }
    statusLabel_->setText(QString::fromStdString(entry.statusLine));
    describeForScreenReaders();
}

void Form1::describeForScreenReaders()
{
    const QString formula = QString::fromStdString(spokenFormula(lesson_.entry().display));
    // The setters tell screen readers of the change; set only what changed.
    if (formulaPanel_->accessibleName() != formula)
        formulaPanel_->setAccessibleName(formula);
    QStringList graphs;
    for (const std::string &graph : lesson_.graphs())
        graphs << QString::fromStdString(graph);
    // Two graphs are read as one text with "、" between them; with none the description is empty,
    // which also takes away the old one after the graphs are gone.
    const QString description = graphs.join(QStringLiteral("、"));
    if (picture_->accessibleDescription() != description)
        picture_->setAccessibleDescription(description);
}

} // namespace quarvelle
