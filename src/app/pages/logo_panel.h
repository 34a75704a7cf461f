#pragma once

#include <QGroupBox>

#include "records/logo_convert.h"
#include "records/logo_upload.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace tessel {

class TShell;

// The logo half of "Date & Logo": the picture, its size against the model's
// limit, "Load logo..." and "Delete logo". A one-bit bitmap that fits goes
// to the register unchanged; any other picture (a larger or deeper bitmap,
// PNG, JPEG) is shown converted to the model's size in black and white and
// sent as a one-bit bitmap when the person agrees.
class TLogoPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit TLogoPanel(TShell& shell, QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* lbMaxImgSize;
    QLabel* lbImgSize;
    QLabel* lbBitDepth;
    QComboBox* cbxLogoTone;
    QSpinBox* edLogoThreshold;
    QPushButton* btnLoadLogo;
    QPushButton* btnDelLogo;
    QProgressBar* gLogo;
    QPushButton* bbtnStopLogo;

    void setCommandsEnabled(bool Value);
    void setEcrModel(EcrModel ecrModel);
    // The picture shown, black where the logo prints.
    const TLogoPicture& shownPicture() const { return fShown; }
    // Where "Delete logo" writes its white bitmap.
    static std::string whiteLogoPath();

private:
    void btnLoadLogoClick();
    void btnDelLogoClick();
    // The file as a logo of the model's size; false when it is no picture.
    bool convertFile(const QString& fileName, const TBmpFile& bmp, TLogoPicture& logo);
    void upload(const Bytes& file, const QString& done);
    void showPicture(const TLogoPicture& picture);
    TLogoConversion conversion() const;
    void alert(const QString& text);
    void information(const QString& text);

    TShell& fShell;
    EcrModel fEcrModel = EcrModel::Unknown;
    TLogoPicture fShown;
};

}  // namespace tessel
