#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The application's light theme and the colours its screens share (32-bit ARGB).
class Theme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor primary MEMBER primary CONSTANT)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary CONSTANT)
    Q_PROPERTY(QColor scaffoldBackground MEMBER scaffoldBackground CONSTANT)
    Q_PROPERTY(QColor snackBarBackground MEMBER snackBarBackground CONSTANT)
    Q_PROPERTY(QColor bottomSheetBackground MEMBER bottomSheetBackground CONSTANT)
    Q_PROPERTY(QColor unselectedToggle MEMBER unselectedToggle CONSTANT)
    Q_PROPERTY(QColor scrollBarThumb MEMBER scrollBarThumb CONSTANT)
    Q_PROPERTY(QColor error MEMBER error CONSTANT)
    Q_PROPERTY(QColor textDark MEMBER textDark CONSTANT)
    Q_PROPERTY(QColor hint MEMBER hint CONSTANT)
    Q_PROPERTY(QColor cursor MEMBER cursor CONSTANT)
    Q_PROPERTY(QColor fieldShadow MEMBER fieldShadow CONSTANT)
    Q_PROPERTY(QColor cardShadow MEMBER cardShadow CONSTANT)
    Q_PROPERTY(QColor backIcon MEMBER backIcon CONSTANT)
    Q_PROPERTY(QColor mutedText MEMBER mutedText CONSTANT)
    Q_PROPERTY(QColor toastBackground MEMBER toastBackground CONSTANT)
    Q_PROPERTY(QColor highlight MEMBER highlight CONSTANT)
    Q_PROPERTY(QColor subtitleGrey MEMBER subtitleGrey CONSTANT)
    Q_PROPERTY(QString fontFamily MEMBER fontFamily CONSTANT)

public:
    using QObject::QObject;

    const QColor primary{0xFF03738C};
    const QColor onPrimary{Qt::white};
    const QColor scaffoldBackground{0xFFF8F8F9};
    const QColor snackBarBackground{0xFFFD7E62};
    const QColor bottomSheetBackground{Qt::white};
    const QColor unselectedToggle{0xFFABB7C6};
    const QColor scrollBarThumb{0xFFA2B4C7};
    const QColor error{0xFFE70202};
    const QColor textDark{0xFF00232A};
    const QColor hint{0xFFABB7C6};
    const QColor cursor{0xFF767676};
    const QColor fieldShadow{0xFFEFEEF4};
    const QColor cardShadow{0xFFECECF0};
    const QColor backIcon{0xFF3C646D};
    const QColor mutedText{0xFFD0DBE8};
    const QColor toastBackground{QColor::fromRgba(0xB8000000)};
    const QColor highlight{0xFFFFEB3B};
    const QColor subtitleGrey{0xFF9E9E9E};
    const QString fontFamily{QStringLiteral("Heebo")};
};
