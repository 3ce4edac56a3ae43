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
    Q_PROPERTY(QColor textDarkHalf MEMBER textDarkHalf CONSTANT)
    Q_PROPERTY(QColor hint MEMBER hint CONSTANT)
    Q_PROPERTY(QColor cursor MEMBER cursor CONSTANT)
    Q_PROPERTY(QColor noteCursor MEMBER noteCursor CONSTANT)
    Q_PROPERTY(QColor fieldShadow MEMBER fieldShadow CONSTANT)
    Q_PROPERTY(QColor cardShadow MEMBER cardShadow CONSTANT)
    Q_PROPERTY(QColor backIcon MEMBER backIcon CONSTANT)
    Q_PROPERTY(QColor mutedText MEMBER mutedText CONSTANT)
    Q_PROPERTY(QColor toastBackground MEMBER toastBackground CONSTANT)
    Q_PROPERTY(QColor highlight MEMBER highlight CONSTANT)
    Q_PROPERTY(QColor subtitleGrey MEMBER subtitleGrey CONSTANT)
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(QColor accentSoft MEMBER accentSoft CONSTANT)
    Q_PROPERTY(QColor success MEMBER success CONSTANT)
    Q_PROPERTY(QColor successDisabled MEMBER successDisabled CONSTANT)
    Q_PROPERTY(QColor attention MEMBER attention CONSTANT)
    Q_PROPERTY(QColor gauge MEMBER gauge CONSTANT)
    Q_PROPERTY(QColor track MEMBER track CONSTANT)
    Q_PROPERTY(QColor divider MEMBER divider CONSTANT)
    Q_PROPERTY(QColor dividerSoft MEMBER dividerSoft CONSTANT)
    Q_PROPERTY(QColor drawerDivider MEMBER drawerDivider CONSTANT)
    Q_PROPERTY(QColor tickedFill MEMBER tickedFill CONSTANT)
    Q_PROPERTY(QColor answeredRow MEMBER answeredRow CONSTANT)
    Q_PROPERTY(QColor placeholderText MEMBER placeholderText CONSTANT)
    Q_PROPERTY(QColor fieldText MEMBER fieldText CONSTANT)
    Q_PROPERTY(QColor highlightText MEMBER highlightText CONSTANT)
    Q_PROPERTY(QColor outline MEMBER outline CONSTANT)
    Q_PROPERTY(QColor selectedFill MEMBER selectedFill CONSTANT)
    Q_PROPERTY(QColor placeholderFill MEMBER placeholderFill CONSTANT)
    Q_PROPERTY(QColor shimmerHighlight MEMBER shimmerHighlight CONSTANT)
    Q_PROPERTY(QColor shimmerClear MEMBER shimmerClear CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor surfaceClear MEMBER surfaceClear CONSTANT)
    Q_PROPERTY(QColor cardBorder MEMBER cardBorder CONSTANT)
    Q_PROPERTY(QColor cardStack MEMBER cardStack CONSTANT)
    Q_PROPERTY(QColor iconBackdrop MEMBER iconBackdrop CONSTANT)
    Q_PROPERTY(QColor onDark MEMBER onDark CONSTANT)
    Q_PROPERTY(QColor imageBackdrop MEMBER imageBackdrop CONSTANT)
    Q_PROPERTY(QColor hintBackdrop MEMBER hintBackdrop CONSTANT)
    Q_PROPERTY(QColor lightOverlay MEMBER lightOverlay CONSTANT)
    Q_PROPERTY(QColor darkOverlay MEMBER darkOverlay CONSTANT)
    Q_PROPERTY(QColor menuItemHoverFill MEMBER menuItemHoverFill CONSTANT)
    Q_PROPERTY(QColor menuItemPressedFill MEMBER menuItemPressedFill CONSTANT)
    Q_PROPERTY(QColor rowHoverFill MEMBER rowHoverFill CONSTANT)
    Q_PROPERTY(QColor rowPressedFill MEMBER rowPressedFill CONSTANT)
    Q_PROPERTY(QColor cardHoverFill MEMBER cardHoverFill CONSTANT)
    Q_PROPERTY(QColor cardPressedFill MEMBER cardPressedFill CONSTANT)
    Q_PROPERTY(QColor playerHoverFill MEMBER playerHoverFill CONSTANT)
    Q_PROPERTY(QColor playerRowHoverFill MEMBER playerRowHoverFill CONSTANT)
    Q_PROPERTY(QColor listItemHoverFill MEMBER listItemHoverFill CONSTANT)
    Q_PROPERTY(QColor listItemPressedFill MEMBER listItemPressedFill CONSTANT)
    Q_PROPERTY(QColor primaryHover MEMBER primaryHover CONSTANT)
    Q_PROPERTY(QColor primaryPressed MEMBER primaryPressed CONSTANT)
    Q_PROPERTY(QColor modalScrim MEMBER modalScrim CONSTANT)
    Q_PROPERTY(QColor scrim MEMBER scrim CONSTANT)
    Q_PROPERTY(QColor shadow MEMBER shadow CONSTANT)
    Q_PROPERTY(QColor edgeFade MEMBER edgeFade CONSTANT)
    Q_PROPERTY(QColor edgeFadeClear MEMBER edgeFadeClear CONSTANT)
    Q_PROPERTY(QColor tileNewSessionFrom MEMBER tileNewSessionFrom CONSTANT)
    Q_PROPERTY(QColor tileNewSessionTo MEMBER tileNewSessionTo CONSTANT)
    Q_PROPERTY(QColor tileListsFrom MEMBER tileListsFrom CONSTANT)
    Q_PROPERTY(QColor tileListsTo MEMBER tileListsTo CONSTANT)
    Q_PROPERTY(QColor tileNotesFrom MEMBER tileNotesFrom CONSTANT)
    Q_PROPERTY(QColor tileNotesTo MEMBER tileNotesTo CONSTANT)
    Q_PROPERTY(QColor tileSearchFrom MEMBER tileSearchFrom CONSTANT)
    Q_PROPERTY(QColor tileSearchTo MEMBER tileSearchTo CONSTANT)
    Q_PROPERTY(QColor tileHistoryFrom MEMBER tileHistoryFrom CONSTANT)
    Q_PROPERTY(QColor tileHistoryTo MEMBER tileHistoryTo CONSTANT)
    Q_PROPERTY(QColor sessionUnknown MEMBER sessionUnknown CONSTANT)
    Q_PROPERTY(QString fontFamily MEMBER fontFamily CONSTANT)
    // Spacing in design pixels, scaled where they are used (sz.setHeight(Theme.spaceL)).
    Q_PROPERTY(int spaceXs MEMBER spaceXs CONSTANT)
    Q_PROPERTY(int spaceS MEMBER spaceS CONSTANT)
    Q_PROPERTY(int spaceM MEMBER spaceM CONSTANT)
    Q_PROPERTY(int spaceL MEMBER spaceL CONSTANT)
    Q_PROPERTY(int spaceXl MEMBER spaceXl CONSTANT)

public:
    using QObject::QObject;

    // The theme's values for C++ code (QML has its own instance).
    static const Theme &values()
    {
        static const Theme theme;
        return theme;
    }

    const QColor primary{0xFF03738C};
    const QColor onPrimary{Qt::white};
    const QColor scaffoldBackground{0xFFF8F8F9};
    const QColor snackBarBackground{0xFFFD7E62};
    const QColor bottomSheetBackground{Qt::white};
    const QColor unselectedToggle{0xFFABB7C6};
    const QColor scrollBarThumb{0xFFA2B4C7};
    const QColor error{0xFFE70202};
    const QColor textDark{0xFF00232A};
    // The dark text at half opacity: the note's placeholder.
    const QColor textDarkHalf{QColor::fromRgba(0x8000232A)};
    const QColor hint{0xFFABB7C6};
    const QColor cursor{0xFF767676};
    // The cursor of the note editor's field.
    const QColor noteCursor{0xFF616060};
    const QColor fieldShadow{0xFFEFEEF4};
    const QColor cardShadow{0xFFECECF0};
    const QColor backIcon{0xFF3C646D};
    const QColor mutedText{0xFFD0DBE8};
    const QColor toastBackground{QColor::fromRgba(0xB8000000)};
    const QColor highlight{0xFFFFEB3B};
    const QColor subtitleGrey{0xFF9E9E9E};
    const QString fontFamily{QStringLiteral("Heebo")};

    // By role.
    // An active tool, the current page, counters and links.
    const QColor accent{0xFFFD7E62};
    // A list that holds the question, in the lists sheet.
    const QColor accentSoft{0xFFFFA996};
    // Right answers, full access, the start button.
    const QColor success{0xFF179D44};
    // The start button while it cannot start.
    const QColor successDisabled{QColor::fromRgbF(0x17 / 255.0, 0x9D / 255.0, 0x44 / 255.0, 0.7)};
    // Modified answers, skipped questions.
    const QColor attention{0xFFFFB65B};
    // The results gauge.
    const QColor gauge{0xFF5BA6FF};
    // The empty part of a gauge or bar, an unticked border, a disabled fill.
    const QColor track{0xFFECF0F3};
    // Lines between rows.
    const QColor divider{0xFFD7E2EF};
    // Lines between result figures.
    const QColor dividerSoft{0xFFD7E2EE};
    // Lines between the player's drawer rows.
    const QColor drawerDivider{0xFFE6ECF1};
    // A ticked answer row in the player.
    const QColor tickedFill{0xFFD7E2EE};
    // An answered question in the player's drawer.
    const QColor answeredRow{0xFFD0DBE7};
    // The placeholder of a name field.
    const QColor placeholderText{0xFFD0DBE7};
    // The digits of a code cell.
    const QColor fieldText{Qt::black};
    // A highlighted keyword.
    const QColor highlightText{Qt::black};
    // An unticked disc, a step that is not the current one.
    const QColor outline{0xFFC4C4C4};
    // A selected answer row.
    const QColor selectedFill{QColor::fromRgbF(0xC4 / 255.0, 0xC4 / 255.0, 0xC4 / 255.0, 0.16)};
    // A picture that has not come yet.
    const QColor placeholderFill{0xFFBDBDBD};
    // The light band of the loading shimmer.
    const QColor shimmerHighlight{0xFFEEEEEE};
    // The shimmer's ends.
    const QColor shimmerClear{QColor::fromRgba(0x00EEEEEE)};
    // Cards, rows, fields, dialogs and menus.
    const QColor surface{Qt::white};
    // The clear end of a fade into the surface (over the bottom edge of a scrolling body).
    const QColor surfaceClear{QColor::fromRgba(0x00FFFFFF)};
    // A history card's border.
    const QColor cardBorder{0xFFE3EAF0};
    // The card drawn under an expanded question.
    const QColor cardStack{0xFFCFDBE7};
    // The disc behind a profile row's icon.
    const QColor iconBackdrop{0xFFE6F1F3};
    // Text and icons over a dark backdrop (photo viewer, hint, toast).
    const QColor onDark{Qt::white};
    // Behind the photos of the viewer.
    const QColor imageBackdrop{Qt::black};
    // Behind a question screen while the gesture hint shows.
    const QColor hintBackdrop{Qt::black};
    // A light veil over a coloured button or tile (hover, press), with its opacity.
    const QColor lightOverlay{Qt::white};
    // A dark veil over an icon button (hover, press), with its opacity.
    const QColor darkOverlay{Qt::black};
    // A profile row under the pointer.
    const QColor menuItemHoverFill{0xFFEEF3F6};
    // A pressed profile row.
    const QColor menuItemPressedFill{0xFFE1E9EE};
    // A dialog or sheet row under the pointer.
    const QColor rowHoverFill{0xFFF2F6F8};
    // A pressed dialog or sheet row.
    const QColor rowPressedFill{0xFFE6EDF2};
    // A history card under the pointer.
    const QColor cardHoverFill{0xFFF6F9FA};
    // A pressed history card.
    const QColor cardPressedFill{0xFFEEF3F6};
    // A player button under the pointer.
    const QColor playerHoverFill{0xFFE6ECF1};
    // A player drawer row or card tool under the pointer.
    const QColor playerRowHoverFill{0xFFF2F5F8};
    // A list row under the pointer.
    const QColor listItemHoverFill{0xFFE0E0E0};
    // A pressed list row.
    const QColor listItemPressedFill{0xFFEBEBEB};
    // A photo source row under the pointer.
    const QColor primaryHover{QColor::fromRgba(0x0F03738C)};
    // A pressed primary button.
    const QColor primaryPressed{QColor(0xFF03738C).darker(120)};
    // The dimming behind a bottom sheet.
    const QColor modalScrim{QColor::fromRgba(0x8A000000)};
    // The veil over a picture, the hint text's outline.
    const QColor scrim{QColor::fromRgba(0x66000000)};
    // The home tiles' shadow, with its opacity.
    const QColor shadow{QColor::fromRgba(0x26000000)};
    // The shade at the top of a scrolled filter list.
    const QColor edgeFade{QColor::fromRgba(0x1A00232A)};
    // The end of that shade.
    const QColor edgeFadeClear{QColor::fromRgba(0x0000232A)};
    // Home tiles, each a gradient from one colour to the other.
    const QColor tileNewSessionFrom{0xFF03738C};
    const QColor tileNewSessionTo{0xFF0AA3BF};
    const QColor tileListsFrom{0xFFCC5B5B};
    const QColor tileListsTo{0xFFE08484};
    const QColor tileNotesFrom{0xFF387381};
    const QColor tileNotesTo{0xFF5A98A6};
    const QColor tileSearchFrom{0xFF4F5FC0};
    const QColor tileSearchTo{0xFF7A88E0};
    const QColor tileHistoryFrom{0xFFD98A2B};
    const QColor tileHistoryTo{0xFFF0B45A};
    // A history card whose state is unknown.
    const QColor sessionUnknown{0xFFF44336};

    // Spacing in design pixels.
    const int spaceXs = 4;
    const int spaceS = 8;
    const int spaceM = 12;
    const int spaceL = 16;
    const int spaceXl = 24;
};
