#include "reference/AtomWindows.h"

#include <QGroupBox>
#include <QListWidget>

#include "painter/ScenePainter.h"
#include "platform/AbPanel.h"
#include "platform/Fonts.h"
#include "platform/PaintBox.h"
#include "platform/TColor.h"
#include "reference/ElectronConfig.h"

QGroupBox* MakeAtomGroupBox(QWidget* parent, const char* name, const QString& caption, const QRect& bounds) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(bounds);
    box->setStyleSheet(QStringLiteral("QGroupBox { color: %1; font-weight: bold; }").arg(toQColor(clNavy).name()));
    return box;
}

QListWidget* MakeElementList(QWidget* parent, const QRect& bounds, int itemHeight) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("ListBox1"));
    list->setGeometry(bounds);
    list->setFont(MakeFont(QStringLiteral("MS Sans Serif"), 8, fsBold));
    list->setUniformItemSizes(true);
    for (const QString& name : ElementNames()) {
        auto* item = new QListWidgetItem(name, list);
        item->setSizeHint(QSize(0, itemHeight));
    }
    return list;
}

PaintBox* MakeAtomSceneBox(AbPanel* panel, const QRect& bounds) {
    auto* box = new PaintBox(panel);
    box->setObjectName(QStringLiteral("PaintBox2"));
    box->setGeometry(bounds);
    box->OnPaint = [box] { DrawSimulation(box); };
    return box;
}
