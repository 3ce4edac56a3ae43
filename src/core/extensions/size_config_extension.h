#pragma once

#include "core/enums/device_form_factor.h"

#include <QObject>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Sizing rules for one window size. Screens are laid out for 375 x 812: widths scale with the
// window width, heights with its height, font sizes and radii with the smaller factor.
class SizeContext
{
    Q_GADGET
    QML_VALUE_TYPE(sizeContext)
    Q_PROPERTY(double screenWidth READ screenWidth CONSTANT)
    Q_PROPERTY(double screenHeight READ screenHeight CONSTANT)
    Q_PROPERTY(bool isTabletSize READ isTabletSize CONSTANT)
    Q_PROPERTY(bool isDesktopSize READ isDesktopSize CONSTANT)
    Q_PROPERTY(DeviceFormFactorNs::DeviceFormFactor formFactor READ formFactor CONSTANT)
    Q_PROPERTY(bool isWideWindow READ isWideWindow CONSTANT)

public:
    static constexpr double designWidth = 375;
    static constexpr double designHeight = 812;
    // From this window width, forms, sheets and dialogs stop growing with the window: they keep
    // `readableWidth` at most, centred. Narrower windows keep the phone and tablet layouts.
    static constexpr double wideWindowMinWidth = 1000;
    static constexpr double readableMaxWidth = 560;
    // The lists of cards and rows (favourite lists, question cards) keep this width at most on
    // a wide window, centred.
    static constexpr double readableListMaxWidth = 760;

    SizeContext() = default;
    SizeContext(double screenWidth, double screenHeight);

    double screenWidth() const { return m_width; }
    double screenHeight() const { return m_height; }

    Q_INVOKABLE double setWidth(double width) const;
    Q_INVOKABLE double setHeight(double height) const;
    Q_INVOKABLE double setSp(double fontSize) const;
    Q_INVOKABLE double setRadius(double radius) const;
    Q_INVOKABLE double setWidthFraction(double fraction) const;
    Q_INVOKABLE double setHeightFraction(double fraction) const;
    // The width a form, sheet or dialog takes out of `available`: all of it below the wide-window
    // width, at most readableMaxWidth from it.
    Q_INVOKABLE double readableWidth(double available) const;
    // The same for a list of cards or rows: all of `available` below the wide-window width, at
    // most readableListMaxWidth from it.
    Q_INVOKABLE double readableListWidth(double available) const;
    // A horizontal length inside a form (an inset, a padding): scaled with the window width, or,
    // on a wide window, with the readable width, as if that were the design width.
    Q_INVOKABLE double setInset(double width) const;

    bool isWideWindow() const { return m_width >= wideWindowMinWidth; }
    bool isTabletSize() const;
    bool isDesktopSize() const;
    DeviceFormFactor formFactor() const;

    bool operator==(const SizeContext &other) const = default;

private:
    double scaleWidth() const;
    double scaleHeight() const;
    double scaleText() const;

    double m_width = designWidth;
    double m_height = designHeight;
};

// The sizing context of the application window. The root view binds the window's size to
// it; screens read `SizeConfigExtension.context`, and their bindings follow window resizes
// through that property, e.g. `height: SizeConfigExtension.context.setHeight(48)`.
class SizeConfigExtension : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double screenWidth READ screenWidth WRITE setScreenWidth NOTIFY contextChanged)
    Q_PROPERTY(double screenHeight READ screenHeight WRITE setScreenHeight NOTIFY contextChanged)
    Q_PROPERTY(SizeContext context READ context NOTIFY contextChanged)

public:
    explicit SizeConfigExtension(QObject *parent = nullptr);
    // The application window's sizing context.
    static SizeConfigExtension *instance();

    double screenWidth() const { return m_context.screenWidth(); }
    double screenHeight() const { return m_context.screenHeight(); }
    void setScreenWidth(double width);
    void setScreenHeight(double height);
    SizeContext context() const { return m_context; }

signals:
    void contextChanged();

private:
    void setContext(const SizeContext &context);

    SizeContext m_context;
};

// QML's SizeConfigExtension singleton: SizeConfigExtension::instance() (a foreign registration,
// because Qt 6.4 would construct a second instance of a default-constructible class of its own).
struct SizeConfigExtensionForeign
{
    Q_GADGET
    QML_FOREIGN(SizeConfigExtension)
    QML_NAMED_ELEMENT(SizeConfigExtension)
    QML_SINGLETON

public:
    static SizeConfigExtension *create(QQmlEngine *, QJSEngine *);
};
