#pragma once

#include "core/ui/widgets/form_fields/form_field.h"
#include "features/my_profile/models/profile_info_model.h"
#include "features/my_profile/views/my_profile_view_state.h"
#include "features/my_profile/views/profile_choice_sheet.h"

#include <QCoro/QCoroTask>
#include <QQmlParserStatus>

#include <optional>

class NetworkImageCache;

// State of the profile editing screen: the seven fields, the four choice sheets, the load of
// the profile, the ordered rules and the save, and the picture upload. The screen closes with
// whether a save succeeded while it was open.
class MyProfileModifyInfoViewState : public MyProfileViewState, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(FormField *lastName READ lastName CONSTANT)
    Q_PROPERTY(FormField *firstName READ firstName CONSTANT)
    Q_PROPERTY(FormField *phoneNumber READ phoneNumber CONSTANT)
    Q_PROPERTY(FormField *country READ country CONSTANT)
    Q_PROPERTY(FormField *wilaya READ wilaya CONSTANT)
    Q_PROPERTY(FormField *faculty READ faculty CONSTANT)
    Q_PROPERTY(FormField *level READ level CONSTANT)
    Q_PROPERTY(ProfileChoiceSheet *countrySheet READ countrySheet CONSTANT)
    Q_PROPERTY(ProfileChoiceSheet *wilayaSheet READ wilayaSheet CONSTANT)
    Q_PROPERTY(ProfileChoiceSheet *facultySheet READ facultySheet CONSTANT)
    Q_PROPERTY(ProfileChoiceSheet *levelSheet READ levelSheet CONSTANT)
    Q_PROPERTY(ErrorLine *saveError READ saveError CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadChanged)
    Q_PROPERTY(bool hasLoadingError READ hasLoadingError NOTIFY loadChanged)
    Q_PROPERTY(QString loadingErrorMessage READ loadingErrorMessage NOTIFY loadChanged)
    Q_PROPERTY(bool isModified READ isModified NOTIFY isModifiedChanged)
    Q_PROPERTY(bool isSaved READ isSaved NOTIFY isSavedChanged)
    // The wilaya and faculty fields exist only while the country is "Algérie".
    Q_PROPERTY(bool showsAlgeriaFields READ showsAlgeriaFields NOTIFY showsAlgeriaFieldsChanged)
    // The profile pages' picture (fetched with the bearer token alone).
    Q_PROPERTY(QString pictureAddress READ pictureAddress CONSTANT)

public:
    enum class Sheet { Country, Wilaya, Faculty, Level };
    Q_ENUM(Sheet)

    static inline const QString sheetUrl = QStringLiteral(
        "qrc:/Kavro/Features/MyProfile/widgets/ProfileChoiceSheetView.qml");

    explicit MyProfileModifyInfoViewState(QObject *parent = nullptr);
    // For tests: the image cache the upload clears.
    MyProfileModifyInfoViewState(NetworkImageCache *images, QObject *parent = nullptr);

    FormField *lastName() const { return m_lastName; }
    FormField *firstName() const { return m_firstName; }
    FormField *phoneNumber() const { return m_phoneNumber; }
    FormField *country() const { return m_country; }
    FormField *wilaya() const { return m_wilaya; }
    FormField *faculty() const { return m_faculty; }
    FormField *level() const { return m_level; }
    ProfileChoiceSheet *countrySheet() const { return m_countrySheet; }
    ProfileChoiceSheet *wilayaSheet() const { return m_wilayaSheet; }
    ProfileChoiceSheet *facultySheet() const { return m_facultySheet; }
    ProfileChoiceSheet *levelSheet() const { return m_levelSheet; }
    ErrorLine *saveError() const { return m_saveError; }
    bool isLoading() const { return m_isLoading; }
    bool hasLoadingError() const { return m_hasLoadingError; }
    QString loadingErrorMessage() const { return m_loadingErrorMessage; }
    bool isModified() const { return m_isModified; }
    bool isSaved() const { return m_isSaved; }
    bool showsAlgeriaFields() const;
    QString pictureAddress() const;

    std::optional<qint64> selectedCountryId() const { return m_selectedCountryId; }
    std::optional<qint64> selectedWilayaId() const { return m_selectedWilayaId; }
    std::optional<qint64> selectedFacultyId() const { return m_selectedFacultyId; }
    std::optional<QString> selectedLevel() const { return m_selectedLevel; }

    void classBegin() override {}
    // The names from the application; the profile loads after the first frame.
    void componentComplete() override;

    // Loads the profile after the next frame (the opening, and the pull-down of the error panel).
    Q_INVOKABLE void getProfileInfo();
    // "Enregistrer": trims, checks every rule in order and saves when none failed.
    Q_INVOKABLE void save();
    // A click on the picture: picks, sends, then loads the new picture.
    Q_INVOKABLE void uploadProfilePicture();
    // Opens a choice sheet with an empty search and every entry, its list on the field's value.
    Q_INVOKABLE void openSheet(Sheet sheet);
    // The back button and the system back: closes the screen once, with isSaved.
    Q_INVOKABLE void handleBackButtonPress();

    // What a load does with its answer (also for tests).
    void applyProfile(const ProfileInfoModel &profile);
    // Runs the rules; true when all passed.
    bool validate();

signals:
    void loadChanged();
    void isModifiedChanged();
    void isSavedChanged();
    void showsAlgeriaFieldsChanged();

private:
    QCoro::Task<void> loadProfile();
    QCoro::Task<void> saveProfile();
    QCoro::Task<void> sendPicture();
    void setLoading(bool loading, bool hasError, const QString &message);
    void markModified();
    void onNameEdited(FormField *field, const QString &applicationName);
    void onChosen(Sheet sheet, const QVariant &value, const QString &name);
    QList<FormField *> fields() const;

    NetworkImageCache *m_images;
    FormField *m_lastName;
    FormField *m_firstName;
    FormField *m_phoneNumber;
    FormField *m_country;
    FormField *m_wilaya;
    FormField *m_faculty;
    FormField *m_level;
    ProfileChoiceSheet *m_countrySheet;
    ProfileChoiceSheet *m_wilayaSheet;
    ProfileChoiceSheet *m_facultySheet;
    ProfileChoiceSheet *m_levelSheet;
    ErrorLine *m_saveError;

    QList<Country> m_countryList;
    QList<Wilaya> m_wilayaList;
    QList<Faculty> m_facultyList;
    QList<QString> m_levelList;
    std::optional<qint64> m_selectedCountryId;
    std::optional<qint64> m_selectedWilayaId;
    std::optional<qint64> m_selectedFacultyId;
    std::optional<QString> m_selectedLevel;

    bool m_isLoading = false;
    bool m_hasLoadingError = false;
    QString m_loadingErrorMessage;
    bool m_isModified = false;
    bool m_isSaved = false;
    // Texts set by the screen itself (the opening, a load, the trim) mark nothing modified.
    bool m_settingTexts = false;
    int m_openSheet = 0;
};
