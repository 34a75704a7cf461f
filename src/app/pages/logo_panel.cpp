/*
 * Drives the logo panel: loading a picture, converting it when needed, and uploading it to the
 * register. "Delete logo" uploads a white bitmap written to the app data folder. btnLoadLogoClick
 * reads the file as a BMP first. A bitmap that sendsUnchanged accepts goes out as read; anything
 * else goes through convertFile, is shown, and is sent only after a Yes. Both buttons end in
 * upload, which runs load_FromFile under a TPageOperation with Stop enabled, saves the settings
 * and reports the result. fShown always holds the picture last put in Image1.
 */
#include "app/pages/logo_panel.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <filesystem>

#include "app/app_dialogs.h"
#include "app/app_folders.h"
#include "app/dm.h"
#include "app/pages/named_widget.h"
#include "app/pages/page_operation.h"
#include "app/pages/shell.h"
#include "util/durable_file.h"

namespace tessel {

namespace {

// A picture the toolkit reads (PNG, JPEG, ...), laid on white where it is
// transparent.
TLogoPicture pictureOf(const QImage& image) {
    // Converting to ARGB32 gives every source format one pixel layout with alpha, so qAlpha is
    // meaningful for each pixel.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    TLogoPicture picture(argb.width(), argb.height());
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb c = argb.pixel(x, y);
            const int a = qAlpha(c);
            auto onWhite = [a](int v) {
                // Blends a channel over white by alpha. At a=255 v is kept and at a=0 the result
                // is 255; v=0 at a=128 gives (0 + 255*127)/255 = 127.
                return static_cast<std::uint32_t>((v * a + 255 * (255 - a)) / 255);
            };
            // Packs the three blended channels as 0xRRGGBB.
            picture.set(x, y, onWhite(qRed(c)) << 16 | onWhite(qGreen(c)) << 8 | onWhite(qBlue(c)));
        }
    return picture;
}

QImage imageOf(const TLogoPicture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) image.setPixel(x, y, 0xFF000000 | picture.at(x, y));
    return image;
}

std::string textOf(const Bytes& bytes) {
    // Copies the bytes one for one as chars, with no text encoding.
    return std::string(bytes.begin(), bytes.end());
}

QString sizeText(int width, int height) {
    return QStringLiteral("%1 x %2").arg(width).arg(height);
}

}  // namespace

TLogoPanel::TLogoPanel(TShell& shell, QWidget* parent)
    : QGroupBox(parent),
      Image1(named(new QLabel, "Image1")),
      lbMaxImgSize(named(new QLabel, "lbMaxImgSize")),
      lbImgSize(named(new QLabel(QStringLiteral("...")), "lbImgSize")),
      lbBitDepth(named(new QLabel(tr("Bitmap BPP (bit depth) should be \"1\"")), "lbBitDepth")),
      cbxLogoTone(named(new QComboBox, "cbxLogoTone")),
      edLogoThreshold(named(new QSpinBox, "edLogoThreshold")),
      btnLoadLogo(named(new QPushButton(tr("Load logo...")), "btnLoadLogo")),
      btnDelLogo(named(new QPushButton(tr("Delete logo")), "btnDelLogo")),
      gLogo(named(new QProgressBar, "gLogo")),
      bbtnStopLogo(named(new QPushButton(tr("Stop")), "bbtnStopLogo")),
      fShell(shell) {
    setTitle(tr("Logo"));
    cbxLogoTone->addItem(tr("Dithering"), static_cast<int>(TLogoTone::Dithering));
    cbxLogoTone->addItem(tr("Threshold"), static_cast<int>(TLogoTone::Threshold));
    // The first combo item is Dithering, so the threshold box starts disabled with 128 ready for
    // when Threshold is chosen.
    edLogoThreshold->setRange(0, 256);
    edLogoThreshold->setValue(128);
    edLogoThreshold->setEnabled(false);
    bbtnStopLogo->setEnabled(false);
    Image1->setFrameShape(QFrame::Box);
    // Shows the limit and sizes Image1 for the starting model, EcrModel::Unknown.
    setEcrModel(fEcrModel);

    auto* tone = new QFormLayout;
    tone->addRow(tr("Other pictures in black and white by:"), cbxLogoTone);
    tone->addRow(tr("Threshold (0-256):"), edLogoThreshold);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{btnLoadLogo, btnDelLogo, gLogo, bbtnStopLogo})
        buttons->addWidget(w);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{Image1, lbMaxImgSize, lbImgSize, lbBitDepth})
        layout->addWidget(w);
    layout->addLayout(tone);
    layout->addLayout(buttons);
    layout->addStretch();

    connect(cbxLogoTone, &QComboBox::currentIndexChanged, this,
            [this] { edLogoThreshold->setEnabled(conversion().tone == TLogoTone::Threshold); });
    connect(btnLoadLogo, &QPushButton::clicked, this, [this] { btnLoadLogoClick(); });
    connect(btnDelLogo, &QPushButton::clicked, this, [this] { btnDelLogoClick(); });
    connect(bbtnStopLogo, &QPushButton::clicked, this, [this] {
        // Requests a stop through the shell's stop token. The button is disabled at once so the
        // request is not repeated.
        fShell.stopToken().request();
        bbtnStopLogo->setEnabled(false);
    });
}

void TLogoPanel::setCommandsEnabled(bool Value) {
    btnLoadLogo->setEnabled(Value);
    btnDelLogo->setEnabled(Value);
}

void TLogoPanel::setEcrModel(EcrModel ecrModel) {
    fEcrModel = ecrModel;
    const TLogoSize most = logoMaxSize(ecrModel);
    lbMaxImgSize->setText(tr("MAX image size is %1").arg(sizeText(most.width, most.height)));
    // The extra two pixels leave room for the box frame on each side of a picture at the model's
    // largest size.
    Image1->setFixedSize(most.width + 2, most.height + 2);
}

std::string TLogoPanel::whiteLogoPath() {
    return getFolders().appData + "white.bmp";
}

TLogoConversion TLogoPanel::conversion() const {
    // The tone comes from the data stored with each combo item, not from the item's index or text.
    return {static_cast<TLogoTone>(cbxLogoTone->currentData().toInt()), edLogoThreshold->value()};
}

void TLogoPanel::btnLoadLogoClick() {
    try {
        const QString fileName = fShell.dialogs().openFileName(
            tr("Load logo"), tr("Pictures (*.bmp *.png *.jpg *.jpeg);;bmp (*.bmp)"));
        if (fileName.isEmpty()) return;
        QFile in(fileName);
        if (!in.open(QIODevice::ReadOnly)) {
            alert(tr("Cannot read \"%1\".").arg(fileName));
            return;
        }
        const QByteArray read = in.readAll();
        const Bytes file(read.begin(), read.end());
        const TBmpFile bmp = readBmp(file);
        // A bitmap ready as it is goes out with its file bytes, with no conversion and no
        // question.
        if (sendsUnchanged(bmp, fEcrModel)) {
            lbImgSize->setText(sizeText(bmp.picture.width, bmp.picture.height));
            showPicture(bmp.picture);
            upload(file, tr("Logo loaded."));
            return;
        }
        TLogoPicture logo;
        // convertFile has already shown the reason when it returns false.
        if (!convertFile(fileName, bmp, logo)) return;
        showPicture(logo);
        const std::string question =
            tr("The picture is shown as the logo it becomes, %1 in black and white. Send it?")
                .arg(sizeText(logo.width, logo.height))
                .toStdString();
        if (fShell.dm().misc.myQuestion(question, tr("Load logo").toStdString(),
                                        TMiscDialogTypes::qstn_YesNo_FBtn) != kDialogYes)
            return;
        upload(writeBmp1(logo), tr("Logo loaded."));
    } catch (const std::exception& e) {
        fShell.showException("btnLoadLogoClick", e.what());
    }
}

bool TLogoPanel::convertFile(const QString& fileName, const TBmpFile& bmp, TLogoPicture& logo) {
    TLogoPicture source = bmp.picture;
    // A file that readBmp could not read is given to QImage, so PNG and JPEG are decoded there. A
    // bitmap that readBmp did read is converted directly.
    if (!bmp.ok()) {
        const QImage image(fileName);
        if (image.isNull()) {
            alert(
                tr("\"%1\" is not a picture: %2").arg(fileName, QString::fromStdString(bmp.error)));
            return false;
        }
        source = pictureOf(image);
    }
    lbImgSize->setText(sizeText(source.width, source.height));
    logo = convertToLogo(source, logoMaxSize(fEcrModel), conversion());
    return true;
}

void TLogoPanel::btnDelLogoClick() {
    try {
        const std::filesystem::path path = whiteLogoPath();
        std::error_code ec;
        // Errors from create_directories are ignored; the is_directory check decides whether the
        // folder exists.
        std::filesystem::create_directories(path.parent_path(), ec);
        if (!std::filesystem::is_directory(path.parent_path())) {
            information(tr("Cannot create folder \"%1\".")
                            .arg(QString::fromStdString(path.parent_path().string())));
            return;
        }
        if (!replaceFileDurably(path, textOf(whiteLogoFile()))) {
            alert(tr("Cannot write \"%1\".").arg(QString::fromStdString(path.string())));
            return;
        }
        // The written file is read back, so the bytes shown and sent are those stored on disk.
        QFile in(QString::fromStdString(path.string()));
        in.open(QIODevice::ReadOnly);
        const QByteArray read = in.readAll();
        const Bytes file(read.begin(), read.end());
        const TBmpFile bmp = readBmp(file);
        if (!bmp.ok()) {
            alert(QString::fromStdString(bmp.error));
            return;
        }
        showPicture(bmp.picture);
        upload(file, tr("Logo deleted."));
    } catch (const std::exception& e) {
        fShell.showException("btnDelLogoClick", e.what());
    }
}

void TLogoPanel::upload(const Bytes& file, const QString& done) {
    Tdm& dm = fShell.dm();
    TLogoUpload result;
    {
        // gLogo shows the operation's progress, and true locks navigation. Stop is enabled only
        // while load_FromFile runs.
        TPageOperation operation(fShell, gLogo, true);
        bbtnStopLogo->setEnabled(true);
        result = load_FromFile(dm.fDevice, file, dm.loaderSettings, &operation);
        bbtnStopLogo->setEnabled(false);
    }
    // When the upload reports a picture, that picture replaces the preview.
    if (result.shown) showPicture(*result.shown);
    // The settings file always holds the settings in use.
    dm.settings_Save_ToFile();
    // On Failed, each collected alert is shown first, then the message for result.code.
    switch (result.result) {
        case TLogoResult::Loaded:
            information(done);
            break;
        case TLogoResult::Stopped:
            information(tr("The upload was stopped; the register keeps its logo."));
            break;
        case TLogoResult::Failed:
            for (const std::string& text : result.alerts) alert(QString::fromStdString(text));
            alert(QString::fromStdString(dm.err_.get_ErrorMessageByCode(result.code)));
            break;
    }
}

void TLogoPanel::showPicture(const TLogoPicture& picture) {
    fShown = picture;
    Image1->setPixmap(QPixmap::fromImage(imageOf(picture)));
}

void TLogoPanel::alert(const QString& text) {
    fShell.dm().misc.myAlert(text.toStdString(), "Tessel", TMiscDialogTypes::inf_OkBtn);
}

void TLogoPanel::information(const QString& text) {
    fShell.dm().misc.myInformation(text.toStdString(), "Tessel", TMiscDialogTypes::inf_OkBtn);
}

}  // namespace tessel
