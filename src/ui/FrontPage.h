#pragma once

#include <QWidget>

struct GlobalData;
class Platform;

// The main window.
class FrontPage : public QWidget {
    Q_OBJECT
public:
    FrontPage(GlobalData& g, Platform& platform, QWidget* parent = nullptr);

private:
    GlobalData& g_;
    Platform& platform_;
};
