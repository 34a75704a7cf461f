/*
 * Builds the main window and runs its life around the register link. The constructor makes the
 * navigation tree, the page stack from a page table, the status bar and the menus, puts the tree
 * and a scrolling page area into a splitter, and installs the wait hook and the deferred-close
 * timer. The first show sizes and centres the window and runs FormShow, which fills the connection
 * page and selects the connection node. A tree selection maps its node through fNodePage to a
 * page, and a page change re-reads data while connected. A close asked for while busy() is ignored
 * and retried by the timer.
 */
#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <stdexcept>

#include "app/app_dialogs.h"
#include "app/app_folders.h"
#include "app/caption_relabel.h"
#include "app/dm.h"
#include "app/exception_report.h"
#include "app/pages/connect_page.h"
#include "link/wait_hook.h"
#include "util/version.h"

namespace tessel {

namespace {

// The caption panel has this fixed width; the message panel gets kStatusMessageWidth as its
// minimum and takes the rest of the bar.
constexpr int kStatusCaptionWidth = 222;
constexpr int kStatusMessageWidth = 50;
// Also sets the splitter's first split: 210 for the tree and 1024 - 210 = 814 for the pages.
constexpr int kTreeWidth = 210;
// The window's size, as far as the screen allows.
constexpr QSize kWindowSize{1024, 768};

// Passes the length explicitly, so the view need not be null-terminated.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Uses the full page table; the other constructor takes any table of the same shape.
TfmMainSRB::TfmMainSRB(Tdm& dm, TAppDialogs& dialogs, QWidget* parent)
    : TfmMainSRB(dm, dialogs, pageTable(), parent) {}

TfmMainSRB::TfmMainSRB(Tdm& dm, TAppDialogs& dialogs, const std::vector<TPageRow>& pages,
                       QWidget* parent)
    : QMainWindow(parent), fDm(dm), fDialogs(dialogs) {
    setObjectName(QStringLiteral("fmMainSRB"));
    setWindowTitle(tr("Tessel SRB"));
    // Bounds the size before the window has a frame; showEvent runs this again once the frame is
    // known.
    fitToScreen();
    buildTree();
    buildPages(pages);
    buildStatusBar();
    // buildPages sets connectPage, so the connections to its buttons below must come after it.
    buildMenus();

    // A page larger than a small screen's window scrolls instead of
    // pushing the window off the screen.
    auto* pageArea = new QScrollArea;
    pageArea->setObjectName(QStringLiteral("pageArea"));
    pageArea->setFrameShape(QFrame::NoFrame);
    // The page is stretched to the area while it fits; scroll bars appear only when a page needs
    // more than the area.
    pageArea->setWidgetResizable(true);
    pageArea->setWidget(jvpl_Root_FBH);
    auto* splitter = new QSplitter;
    splitter->setContentsMargins(6, 6, 6, 0);
    splitter->setHandleWidth(6);
    splitter->addWidget(jvtvMain_FBH);
    splitter->addWidget(pageArea);
    // Extra width from a resize goes to the page area, so the tree keeps its width.
    splitter->setStretchFactor(1, 1);
    // The tree can be narrowed only to its minimum width of 180, never hidden.
    splitter->setCollapsible(0, false);
    splitter->setSizes({kTreeWidth, kWindowSize.width() - kTreeWidth});
    setCentralWidget(splitter);

    // F5 reads the showing page again, wherever the focus is.
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // The shortcut fires from any window of the application, not only when this one has focus.
    f5->setContext(Qt::ApplicationShortcut);
    connect(f5, &QShortcut::activated, this, [this] { data_Refresh(true); });

    connect(connectPage->btnConnect, &QPushButton::clicked, this, [this] { btnConnectClick(); });
    // Cancel only sets a flag; the next waitSlice returns false and so gives up the wait.
    // Disabling the button makes a second click impossible.
    connect(connectPage->btnCancel, &QPushButton::clicked, this, [this] {
        fCancelRequested = true;
        connectPage->btnCancel->setEnabled(false);
    });
    // The hook captures this, so the destructor clears it.
    fDm.setWaitHook([this] { return waitSlice(); });
    fDeferredClose = new QTimer(this);
    // Checks busy() as often as a wait slice runs.
    fDeferredClose->setInterval(kWaitSlice);
    connect(fDeferredClose, &QTimer::timeout, this, [this] {
        // The timer keeps ticking until the wait or operation ends; close() then goes through
        // closeEvent again, which now accepts.
        if (busy()) return;
        fDeferredClose->stop();
        close();
    });

    // Runs last, once every widget exists; its errors are reported, not thrown out of the
    // constructor.
    FormCreate();
}

TfmMainSRB::~TfmMainSRB() {
    // Clearing the hook keeps the data module from calling into a destroyed window.
    fDm.setWaitHook({});
    // The utility component forgets the port list box that goes with us.
    if (fDm.misc.comPortsCombo() == &connectPage->portListBox()) fDm.misc.setComPortsCombo(nullptr);
}

void TfmMainSRB::buildTree() {
    jvtvMain_FBH = new QTreeWidget;
    jvtvMain_FBH->setObjectName(QStringLiteral("jvtvMain_FBH"));
    jvtvMain_FBH->setHeaderHidden(true);
    jvtvMain_FBH->setMinimumWidth(180);
    jvtvMain_FBH->setRootIsDecorated(true);
    jvtvMain_FBH->setUniformRowHeights(true);
    jvtvMain_FBH->setStyleSheet(QStringLiteral("QTreeView::item { padding: 3px 2px; }"));
    // Each node's parent must come earlier in kNodes, since fNodeItems[info.parent] has to be
    // filled already.
    for (int node = 0; node < kNodeCount; ++node) {
        const TNodeInfo& info = kNodes[node];
        auto* item = info.parent < 0 ? new QTreeWidgetItem(jvtvMain_FBH)
                                     : new QTreeWidgetItem(fNodeItems[info.parent]);
        item->setText(0, tr(info.caption.data()));
        // The node index stored here is what nodeSelected reads back.
        item->setData(0, Qt::UserRole, node);
        fNodeItems[node] = item;
        // The start page can later be redirected by applyModel.
        fNodePage[node] = info.startPage;
    }
    jvtvMain_FBH->expandAll();
    connect(jvtvMain_FBH, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { nodeSelected(item); });
}

void TfmMainSRB::buildPages(const std::vector<TPageRow>& pages) {
    // fPages holds exactly kPageCount entries, so a shorter or longer table is refused at once.
    if (pages.size() != kPageCount)
        throw std::logic_error("the page table must name every page of the stack");
    jvpl_Root_FBH = new QStackedWidget;
    jvpl_Root_FBH->setObjectName(QStringLiteral("jvpl_Root_FBH"));
    for (int index = 0; index < kPageCount; ++index) {
        const TPageRow& row = pages[index];
        // Each row's index must equal its position, so a pg constant is both the table row and the
        // stack index.
        if (row.index != index) throw std::logic_error("the page table is out of index order");
        TPage* made = row.make(*this);
        made->setObjectName(qs(row.name));
        fPages[index] = made;
        jvpl_Root_FBH->addWidget(made);
    }
    connectPage = qobject_cast<TConnectPage*>(fPages[pgConnect]);
    // qobject_cast yields null when the pgConnect row makes some other page type.
    if (connectPage == nullptr) throw std::logic_error("the connection page is missing");
    connect(jvpl_Root_FBH, &QStackedWidget::currentChanged, this,
            [this](int index) { pageChanged(index); });
}

void TfmMainSRB::buildStatusBar() {
    auto* bar = new QStatusBar;
    bar->setObjectName(QStringLiteral("sbMessages"));
    bar->setSizeGripEnabled(false);
    sbMessages[0] = new QLabel(tr("Status: "));
    sbMessages[0]->setFixedWidth(kStatusCaptionWidth);
    sbMessages[1] = new QLabel;
    sbMessages[1]->setMinimumWidth(kStatusMessageWidth);
    // The message panel's text can be selected, so an error text can be copied.
    sbMessages[1]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    for (QLabel* panel : sbMessages) panel->setContentsMargins(4, 1, 4, 1);
    bar->addWidget(sbMessages[0]);
    bar->addWidget(sbMessages[1], 1);
    setStatusBar(bar);
}

QTreeWidgetItem* TfmMainSRB::nodeItem(int node) const {
    // at() throws std::out_of_range for a node outside 0..kNodeCount-1.
    return fNodeItems.at(node);
}

TPage* TfmMainSRB::page(int index) const {
    return fPages.at(index);
}

int TfmMainSRB::currentPage() const {
    // QStackedWidget returns -1 when it holds no page.
    return jvpl_Root_FBH->currentIndex();
}

void TfmMainSRB::showPage(int index) {
    jvpl_Root_FBH->setCurrentIndex(index);
}

QString TfmMainSRB::statusPanelText(int panel) const {
    return sbMessages.at(panel)->text();
}

void TfmMainSRB::FormCreate() {
    try {
        ecrModel = EcrModel::TK81R;
        // With ShowErr true, StatusUpdate shows errors in a message box rather than in the status
        // bar.
        ShowErr = true;
        applyRegionalSettings();
    } catch (const std::exception& e) {
        showException("FormCreate", e.what());
    }
}

void TfmMainSRB::applyRegionalSettings() {
    // Passes fixed separator and date and time format strings to the utility component.
    fDm.misc.set_LocalShits(".", ":", ".", "dd.mm.yyyy", "hh:mm:ss", "dd.mm.yyyy", "hh:mm:ss");
}

void TfmMainSRB::changeEvent(QEvent* event) {
    // A change of the system's regional settings reloads the locale's formats.
    if (event->type() == QEvent::LocaleChange) applyRegionalSettings();
    if (event->type() == QEvent::LanguageChange) relabelCaptions(this);
    QMainWindow::changeEvent(event);
}

void TfmMainSRB::buildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    // Quit calls close(), so it goes through closeEvent and its busy check like any other close.
    actQuit = file->addAction(tr("&Quit"), this, &QWidget::close);
    actQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    actQuit->setShortcutContext(Qt::ApplicationShortcut);
    buildLanguageMenu();
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    actAbout = help->addAction(tr("&About"), this, &TfmMainSRB::showAbout);
}

void TfmMainSRB::showAbout() {
    TDialogRequest about;
    about.title = tr("About Tessel SRB").toStdString();
    about.icon = TDialogIcon::Information;
    about.text = tr("Tessel SRB configuration tool\n"
                    "Version %1\n\n"
                    "Licence: proprietary; all rights reserved by the Tessel SRB developers.\n\n"
                    "No register at hand? Start tessel-config --simulator: a simulated register "
                    "starts on this computer and the TCP/IP fields point at it.")
                     .arg(QString::fromLatin1(versionText()))
                     .toStdString();
    fDialogs.present(about);
}

void TfmMainSRB::fitToScreen() {
    // Example: an available area of 1280x720 and a frame 0x30 give min(1024,1280) x min(768,690) =
    // 1024x690.
    QSize size = kWindowSize;
    if (const QScreen* screen = this->screen()) {
        // The frame the window system adds is known only once shown.
        const QSize frame = frameGeometry().size() - geometry().size();
        size = size.boundedTo(screen->availableGeometry().size() - frame);
    }
    // The minimum equals the size, so the window cannot shrink below it; pages scroll within it
    // instead.
    setMinimumSize(size);
    resize(size);
}

void TfmMainSRB::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // showEvent comes on every show; only the first one sizes, centres and runs FormShow.
    if (fShown) return;
    fShown = true;
    fitToScreen();
    centreOnScreen();
    FormShow();
}

void TfmMainSRB::closeEvent(QCloseEvent* event) {
    if (!busy()) {
        QMainWindow::closeEvent(event);
        return;
    }
    // Nothing may be torn down under a command; an opening or a long
    // operation is given up so that the close comes soon.
    event->ignore();
    // The opening is given up through waitSlice, a long operation through the stop token.
    if (fConnecting) fCancelRequested = true;
    if (fOperationRunning) fStopToken.request();
    fDeferredClose->start();
}

bool TfmMainSRB::waitSlice() {
    // processEvents can start another wait, so the depth counts nested waits and busy() stays true
    // until the outermost one returns.
    ++fWaitDepth;
    // While a command waits the window keeps painting, but input waits until
    // the command is over; while a connection opens everything but Cancel is
    // off, so input is taken and a click on Cancel is seen.
    QCoreApplication::processEvents(fConnecting ? QEventLoop::AllEvents
                                                : QEventLoop::ExcludeUserInputEvents);
    --fWaitDepth;
    // Returns false only during an opening whose Cancel was clicked; a long operation is stopped
    // through the stop token instead.
    return !(fConnecting && fCancelRequested);
}

bool TfmMainSRB::busy() const {
    return fWaitDepth > 0 || fConnecting || fOperationRunning;
}

void TfmMainSRB::centreOnScreen() {
    const QScreen* screen = this->screen();
    if (screen == nullptr) return;
    QRect frame = frameGeometry();
    // The frame geometry includes the window system's frame, so the whole window, title bar
    // included, is centred.
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void TfmMainSRB::FormShow() {
    try {
        // fill_ComPortsCombo writes into the box registered here; the destructor unregisters it.
        fDm.misc.setComPortsCombo(&connectPage->portListBox());
        fDm.misc.fill_ComPortsCombo();
        // The second entry, as the list has always opened; a lone port is
        // selected rather than left blank.
        connectPage->cbxCOM->setCurrentIndex(connectPage->cbxCOM->count() > 1 ? 1 : 0);
        const TAppFolders folders = getFolders();
        APPDATA_FOLDER = folders.appData;
        LOG_FOLDER = folders.log;
        SetConnected(false);
        // The tree marks where the window stands; without a current node its
        // first focus would select "Device setup".
        jvtvMain_FBH->setCurrentItem(nodeItem(kNodeConnect));
        showPage(pgConnect);
        // Runs after the port list is filled, so a stored port can be found among its entries.
        showLoadedSettings();
    } catch (const std::exception& e) {
        showException("FormShow", e.what());
    }
}

void TfmMainSRB::nodeSelected(QTreeWidgetItem* item) {
    // currentItemChanged passes null when no item is current.
    if (item == nullptr) return;
    // After applyModel a node may lead to pgNone instead of its start page.
    showPage(fNodePage.at(item->data(0, Qt::UserRole).toInt()));
}

void TfmMainSRB::pageChanged(int) {
    // The new index is ignored; data_Refresh reads whichever page is current.
    if (fConnected) data_Refresh(false);
}

}  // namespace tessel
