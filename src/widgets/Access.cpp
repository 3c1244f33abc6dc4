// SPDX-FileCopyrightText: 2026 Quandrel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/Access.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace a11y {

namespace {

bool takesTab(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
           !qobject_cast<const QMenuBar*>(w);
}

// A control, or a container of controls, with its place in the window.
struct Unit {
    QWidget* widget;
    QRect place;
};

bool holdsControls(QWidget* w) {
    const auto children = w->findChildren<QWidget*>();
    return std::any_of(children.begin(), children.end(), [w](QWidget* c) {
        return !c->isWindow() && c->window() == w->window() && takesTab(c);
    });
}

// The controls and containers of controls directly inside `parent`.
std::vector<Unit> unitsIn(QWidget* parent) {
    std::vector<Unit> units;
    for (QWidget* c : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (c->isWindow()) continue;
        if (takesTab(c) || holdsControls(c)) {
            units.push_back({c, QRect(c->mapTo(c->window(), QPoint(0, 0)), c->size())});
        }
    }
    return units;
}

// The controls of a set of units, in reading order. A cut through the gap
// between rows (or, failing that, between columns) splits the set, and each
// part is read in turn. Where nothing can be cut, containers are opened so
// that their controls are read among the others; what is left is read by its
// top left corner.
void readUnits(std::vector<Unit> units, std::vector<QWidget*>& out) {
    if (units.empty()) return;
    const auto cut = [&](bool rows) {
        std::stable_sort(units.begin(), units.end(), [rows](const Unit& a, const Unit& b) {
            return rows ? a.place.top() < b.place.top() : a.place.left() < b.place.left();
        });
        std::vector<std::vector<Unit>> parts(1);
        int reach = rows ? units[0].place.bottom() : units[0].place.right();
        parts.back().push_back(units[0]);
        for (std::size_t i = 1; i < units.size(); ++i) {
            const QRect& r = units[i].place;
            if ((rows ? r.top() : r.left()) > reach) parts.emplace_back();
            parts.back().push_back(units[i]);
            reach = std::max(reach, rows ? r.bottom() : r.right());
        }
        return parts;
    };
    if (units.size() > 1) {
        for (bool rows : {true, false}) {
            auto parts = cut(rows);
            if (parts.size() > 1) {
                for (auto& part : parts) readUnits(std::move(part), out);
                return;
            }
        }
        std::vector<Unit> opened;
        bool anyOpened = false;
        for (const Unit& u : units) {
            if (takesTab(u.widget)) {
                opened.push_back(u);
            } else {
                const auto inner = unitsIn(u.widget);
                opened.insert(opened.end(), inner.begin(), inner.end());
                anyOpened = true;
            }
        }
        if (anyOpened) {
            readUnits(std::move(opened), out);
            return;
        }
    }
    std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) {
        return a.place.top() != b.place.top() ? a.place.top() < b.place.top()
                                              : a.place.left() < b.place.left();
    });
    for (const Unit& u : units) {
        if (takesTab(u.widget)) {
            out.push_back(u.widget);
        } else {
            readUnits(unitsIn(u.widget), out);
        }
    }
}

// Claims the text keys for the text box it watches, before any shortcut: Qt
// asks the focused widget first whether it takes a key that is a shortcut.
class TextKeys : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride) return false;
        // A drop-down list takes text keys only where it has a box to type in.
        if (const auto* list = qobject_cast<const QComboBox*>(watched); list && !list->isEditable())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        for (const QKeySequence::StandardKey k :
             {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
              QKeySequence::Undo, QKeySequence::Redo}) {
            if (key->matches(k)) {
                key->accept();
                return true;
            }
        }
        return false;
    }
};

// Keeps the text box inside the box it watches named as that box.
class TextBoxName : public QObject {
  public:
    using QObject::QObject;

    static void copy(QWidget* box) {
        auto* text = box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        if (text && text->accessibleName() != box->accessibleName()) {
            text->setAccessibleName(box->accessibleName());
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ChildAdded:
            case QEvent::ChildPolished:
            case QEvent::Polish:
            case QEvent::Show:
                copy(static_cast<QWidget*>(watched));
                break;
            default:
                break;
        }
        return false;
    }
};

bool isTextBox(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QComboBox*>(w);
}

}  // namespace

void orderTabsByPlace(QWidget* window) {
    std::vector<QWidget*> order;
    readUnits(unitsIn(window), order);
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void describeByTooltips(QWidget* window) {
    for (QWidget* c : window->findChildren<QWidget*>()) {
        if (!c->toolTip().isEmpty() && c->accessibleDescription().isEmpty()) {
            c->setAccessibleDescription(c->toolTip());
        }
    }
}

void nameByLabels(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        QWidget* box = label->buddy();
        if (!box || !box->accessibleName().isEmpty()) continue;
        QString caption = label->text();
        caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        caption.remove(u'&');
        caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
        box->setAccessibleName(caption);
    }
}

void nameTextBoxAsBox(QWidget* box) {
    box->installEventFilter(new TextBoxName(box));
    TextBoxName::copy(box);
}

void keepTextKeys(QWidget* window) {
    auto* keys = new TextKeys(window);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (isTextBox(w)) w->installEventFilter(keys);
    }
}

void prepareWindow(QWidget* window) {
    orderTabsByPlace(window);
    describeByTooltips(window);
    nameByLabels(window);
    keepTextKeys(window);
}

void keepOptionsReachable(const QButtonGroup* group) {
    for (QAbstractButton* b : group->buttons()) b->setFocusPolicy(Qt::StrongFocus);
}

QString choiceName(const QString& letter, const QString& choice) {
    const QString shown = choice.trimmed();
    return shown.isEmpty() ? letter : letter + QStringLiteral(": ") + shown;
}

QColor textOn(const QColor& background) {
    // Relative luminance as the contrast rules define it; 0.179 is where black
    // and white text give the same contrast.
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double l = 0.2126 * channel(background.redF()) + 0.7152 * channel(background.greenF()) +
                     0.0722 * channel(background.blueF());
    return l > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
}

void setBackAndText(QWidget* w, const QColor& background) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(w->backgroundRole(), background);
    p.setColor(w->foregroundRole(), textOn(background));
    w->setPalette(p);
}

}  // namespace a11y
