/*
 * Creates the folder, saves a PNG of the main window before connecting, clicks Connect, then shows
 * each page and saves one image per page. A file that cannot be written makes the result false but
 * does not stop the tour, and a failed connection is only reported.
 */
#include "app/screenshot_tour.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <iostream>

#include "app/main_window.h"
#include "app/pages/connect_page.h"
#include "app/pages/page.h"

namespace tessel {

namespace {

// Several event rounds let layouts and repaints finish before the window is grabbed.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace

bool runScreenshotTour(TfmMainSRB& window, const QString& folder) {
    if (!QDir().mkpath(folder)) {
        std::cerr << "screenshots: cannot create " << folder.toStdString() << '\n';
        return false;
    }
    settle();
    // The connection page first, as a new user meets it.
    bool allWritten = true;
    const auto save = [&](const QString& name) {
        settle();
        const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
        if (!window.grab().save(file)) {
            std::cerr << "screenshots: cannot write " << file.toStdString() << '\n';
            allWritten = false;
        }
    };
    save(QStringLiteral("00_connection_before_connecting"));
    window.connectPage->btnConnect->click();
    // The status panel's text explains the failure; the pages are still captured.
    if (!window.Connected())
        std::cerr << "screenshots: not connected: " << window.statusPanelText(1).toStdString()
                  << '\n';
    for (int index = 0; index < kPageCount; ++index) {
        window.showPage(index);
        // The two-digit prefix starts at 01 for page 0, after the 00 connection shot, followed by
        // the page's object name.
        save(QStringLiteral("%1_%2")
                 .arg(index + 1, 2, 10, QLatin1Char('0'))
                 .arg(window.page(index)->objectName()));
    }
    return allWritten;
}

}  // namespace tessel
