/*
 * Backs the profile editing form: seven fields, four choice sheets and a save error line. On
 * completion, the names are set from appConstants and the rest from one profile fetch, all under
 * SettingTexts so that loading is not counted as an edit. Later edits and choices set isModified.
 * A sheet's chosen signal reaches onChosen, which keeps each field's text and its chosen id
 * together. validate trims and checks the fields, and saveProfile sends the ids rather than the
 * texts.
 */
#include "features/my_profile/views/my_profile_modify_info_view_state.h"

#include "core/constants/app_constants.h"
#include "core/controllers/owner_action.h"
#include "core/models/failure.h"
#include "core/navigation/navigation_service.h"
#include "core/network/network_image_cache.h"
#include "core/service_locator/locator.h"
#include "core/ui/widgets/form_fields/form_field.h"
#include "core/ui/widgets/form_fields/form_rules.h"
#include "features/my_profile/controllers/my_profile_controller.h"
#include "features/my_profile/utils/profile_rules.h"
#include "features/my_profile/views/profile_choice_sheet.h"

#include <QTimer>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Sets texts without counting them as the user's changes.
class SettingTexts
{
public:
    // Saves the flag's value and sets it true; the destructor restores the saved value, so nested
    // guards keep the flag true until the outermost one ends.
    explicit SettingTexts(bool &flag) : m_flag(flag), m_previous(std::exchange(flag, true)) {}
    ~SettingTexts() { m_flag = m_previous; }
    SettingTexts(const SettingTexts &) = delete;
    SettingTexts &operator=(const SettingTexts &) = delete;

private:
    bool &m_flag;
    bool m_previous;
};

template<typename Record>
const Record *findById(const QList<Record> &list, qint64 id)
{
    // Gives a pointer into list, which stays valid only while the list is unchanged; nullptr when
    // no record has the id.
    const auto it = std::find_if(list.begin(), list.end(), [id](const Record &r) { return r.id == id; });
    return it == list.end() ? nullptr : &*it;
}

template<typename Record>
QList<ProfileChoiceSheet::Entry> entriesOf(const QList<Record> &list)
{
    QList<ProfileChoiceSheet::Entry> entries;
    for (const Record &record : list) {
        ProfileChoiceSheet::Entry entry{record.id, record.name, {}};
        // Only countries get a flag; the entries of the other record types keep an empty one.
        if constexpr (std::is_same_v<Record, Country>)
            entry.flag = ProfileRules::countryCodeToEmoji(record.code);
        entries.append(entry);
    }
    return entries;
}

}  // namespace

MyProfileModifyInfoViewState::MyProfileModifyInfoViewState(QObject *parent)
    : MyProfileModifyInfoViewState(locator().get<NetworkImageCache>(), parent)
{
}

MyProfileModifyInfoViewState::MyProfileModifyInfoViewState(NetworkImageCache *images, QObject *parent)
    : MyProfileViewState(parent), m_images(images), m_lastName(new FormField(this)), m_firstName(new FormField(this)),
      m_phoneNumber(new FormField(this)), m_country(new FormField(this)), m_wilaya(new FormField(this)),
      m_faculty(new FormField(this)), m_level(new FormField(this)),
      m_countrySheet(new ProfileChoiceSheet(u"Pays"_s, u"Aucun pays enregistré"_s, true, this)),
      m_wilayaSheet(new ProfileChoiceSheet(u"Wilaya"_s, u"Aucune wilaya enregistrée"_s, true, this)),
      m_facultySheet(new ProfileChoiceSheet(u"Faculté"_s, u"Aucune faculté enregistrée"_s, true, this)),
      m_levelSheet(new ProfileChoiceSheet(u"Niveau"_s, u"Aucun niveau enregistré"_s, false, this)),
      m_saveError(new ErrorLine(this))
{
    // A name counts as an edit only when it differs from the application's trimmed name, so typing
    // back the saved name does not mark the form; the phone number marks it on any change outside
    // SettingTexts.
    connect(m_lastName, &FormField::textChanged, this, [this] { onNameEdited(m_lastName, appConstants().lastName()); });
    connect(m_firstName, &FormField::textChanged, this,
            [this] { onNameEdited(m_firstName, appConstants().firstName()); });
    connect(m_phoneNumber, &FormField::textChanged, this, [this] {
        if (!m_settingTexts)
            markModified();
    });
    // Every change of the country text, loads and resets included, notifies the Algeria-only
    // fields.
    connect(m_country, &FormField::textChanged, this, &MyProfileModifyInfoViewState::showsAlgeriaFieldsChanged);
    // Each sheet's chosen signal is tied to onChosen, with the sheet's kind captured.
    const auto chooseFrom = [this](ProfileChoiceSheet *sheet, Sheet kind) {
        connect(sheet, &ProfileChoiceSheet::chosen, this,
                [this, kind](const ProfileChoiceSheet::Entry &entry) { onChosen(kind, entry.value, entry.name); });
    };
    chooseFrom(m_countrySheet, Sheet::Country);
    chooseFrom(m_wilayaSheet, Sheet::Wilaya);
    chooseFrom(m_facultySheet, Sheet::Faculty);
    chooseFrom(m_levelSheet, Sheet::Level);
}

bool MyProfileModifyInfoViewState::showsAlgeriaFields() const
{
    return m_country->text() == ProfileRules::algeria;
}

QString MyProfileModifyInfoViewState::pictureAddress() const
{
    return appConstants().baseURL() + u"/profile/profilepicture?logo=false"_s;
}

void MyProfileModifyInfoViewState::componentComplete()
{
    {
        const SettingTexts setting(m_settingTexts);
        // The names come from appConstants before the fetch, so they show while the profile loads.
        m_lastName->setText(appConstants().lastName().trimmed());
        m_firstName->setText(appConstants().firstName().trimmed());
    }
    getProfileInfo();
}

void MyProfileModifyInfoViewState::getProfileInfo()
{
    // Deferred to a later event-loop pass, so the fetch starts after componentComplete has
    // returned.
    QTimer::singleShot(0, this, [this] { loadProfile(); });
}

QCoro::Task<void> MyProfileModifyInfoViewState::loadProfile()
{
    // Clears any earlier load error before the fetch; on failure, the message is kept with
    // hasError true.
    setLoading(true, false, QString());
    return runAction(this, m_controller->getProfileInfo())
        .onSuccess([this](const ProfileInfoModel &profile) {
            applyProfile(profile);
            setLoading(false, false, QString());
        })
        .onFailure([this](const Failure &failure) { setLoading(false, true, failure.message); })
        .start();
}

void MyProfileModifyInfoViewState::applyProfile(const ProfileInfoModel &profile)
{
    const SettingTexts setting(m_settingTexts);
    if (profile.phoneNumber)
        m_phoneNumber->setText(profile.phoneNumber->trimmed());
    m_countryList.append(profile.countries);
    m_wilayaList.append(profile.wilayas);
    m_facultyList.append(profile.faculties);
    m_levelList.append(profile.levels);
    // The ND code is never offered as a choice, and a profile whose level is ND leaves the level
    // field empty below.
    m_levelList.removeAll(ProfileRules::noLevel);

    // An id missing from its list leaves its field empty, as no id does.
    if (profile.countryId) {
        if (const Country *country = findById(m_countryList, *profile.countryId)) {
            m_selectedCountryId = country->id;
            m_country->setText(country->name);
        }
    }
    // The country is applied first because showsAlgeriaFields reads the country field's text;
    // outside Algeria the loaded wilaya and faculty ids are ignored.
    if (profile.wilayaId && showsAlgeriaFields()) {
        if (const Wilaya *wilaya = findById(m_wilayaList, *profile.wilayaId)) {
            m_selectedWilayaId = wilaya->id;
            m_wilaya->setText(wilaya->name);
        }
    }
    if (profile.facultyId && showsAlgeriaFields()) {
        if (const Faculty *faculty = findById(m_facultyList, *profile.facultyId)) {
            m_selectedFacultyId = faculty->id;
            m_faculty->setText(faculty->name);
        }
    }
    if (profile.level && *profile.level != ProfileRules::noLevel) {
        m_selectedLevel = *profile.level;
        m_level->setText(ProfileRules::levelLabel(*profile.level));
    }

    // The sheets get their entries only after the lists are filled; a level entry has its code as
    // value and its label as name.
    m_countrySheet->setEntries(entriesOf(m_countryList));
    m_wilayaSheet->setEntries(entriesOf(m_wilayaList));
    m_facultySheet->setEntries(entriesOf(m_facultyList));
    QList<ProfileChoiceSheet::Entry> levels;
    for (const QString &code : std::as_const(m_levelList))
        levels.append({code, ProfileRules::levelLabel(code), {}});
    m_levelSheet->setEntries(levels);
}

void MyProfileModifyInfoViewState::setLoading(bool loading, bool hasError, const QString &message)
{
    m_isLoading = loading;
    m_hasLoadingError = hasError;
    m_loadingErrorMessage = message;
    emit loadChanged();
}

void MyProfileModifyInfoViewState::markModified()
{
    if (m_isModified)
        return;
    m_isModified = true;
    emit isModifiedChanged();
}

void MyProfileModifyInfoViewState::onNameEdited(FormField *field, const QString &applicationName)
{
    if (!m_settingTexts && field->text() != applicationName.trimmed())
        markModified();
}

QList<FormField *> MyProfileModifyInfoViewState::fields() const
{
    return {m_lastName, m_firstName, m_phoneNumber, m_country, m_wilaya, m_faculty, m_level};
}

bool MyProfileModifyInfoViewState::validate()
{
    {
        const SettingTexts setting(m_settingTexts);
        // Trimming inside the guard, so a trim that changes a text is not counted as an edit.
        m_lastName->trim();
        m_firstName->trim();
        m_phoneNumber->trim();
    }
    // Every field's error is cleared first, including fields not checked below.
    for (FormField *field : fields())
        field->clear();
    m_saveError->clear();

    m_lastName->apply(FormRules::requiredError(m_lastName->text()));
    m_firstName->apply(FormRules::requiredError(m_firstName->text()));
    m_phoneNumber->apply(ProfileRules::phoneNumberError(m_phoneNumber->text()));
    // A choice field needs both its text and an id, and the id is set only by a sheet choice or by
    // the loaded profile.
    if (m_country->text().isEmpty() || !m_selectedCountryId)
        m_country->show(FormRules::requiredField);
    // Wilaya and faculty are required only when the country is Algeria.
    if (showsAlgeriaFields()) {
        if (m_wilaya->text().isEmpty() || !m_selectedWilayaId)
            m_wilaya->show(FormRules::requiredField);
        if (m_faculty->text().isEmpty() || !m_selectedFacultyId)
            m_faculty->show(FormRules::requiredField);
    }
    if (m_level->text().isEmpty() || !m_selectedLevel)
        m_level->show(FormRules::requiredField);

    const QList<FormField *> all = fields();
    // Valid only when no field shows an error; e.g. an empty phone number shows requiredField and
    // gives false.
    return std::none_of(all.begin(), all.end(), [](const FormField *f) { return f->hasError(); });
}

void MyProfileModifyInfoViewState::save()
{
    // A press while a controller call is running is ignored.
    if (m_controller->isBusy())
        return;
    if (validate())
        saveProfile();
}

QCoro::Task<void> MyProfileModifyInfoViewState::saveProfile()
{
    // Outside Algeria no wilaya nor faculty is sent, whatever the back-end had.
    const bool algeria = showsAlgeriaFields();
    const std::optional<qint64> wilayaId = algeria ? m_selectedWilayaId : std::nullopt;
    const std::optional<qint64> facultyId = algeria ? m_selectedFacultyId : std::nullopt;
    // validate passes only with a country id and a level set, so both hold values when they are
    // dereferenced here.
    return runAction(this,
                     m_controller->modifyProfileInfo(m_lastName->text(), m_firstName->text(), m_phoneNumber->text(),
                                                     *m_selectedCountryId, wilayaId, facultyId, *m_selectedLevel))
        .onSuccess([this](bool saved) {
            // A false result changes nothing on the screen.
            if (!saved)
                return;
            // Once saved, the screen closes with true, even when a later save is refused: the
            // back-end holds this one.
            if (!m_isSaved) {
                m_isSaved = true;
                emit isSavedChanged();
            }
            // isModified goes back to false, so a later edit marks the form again.
            m_isModified = false;
            emit isModifiedChanged();
            showSnackbar(u"Modifié avec succès"_s);
        })
        .onFailure([this](const Failure &failure) { m_saveError->show(failure.message); })
        .start();
}

void MyProfileModifyInfoViewState::uploadProfilePicture()
{
    // A press during an upload is ignored; here isUploadingPicture is checked rather than isBusy.
    if (m_controller->isUploadingPicture())
        return;
    sendPicture();
}

namespace {

// The upload, then the new picture replaces the old one everywhere, whether the screen that
// asked is still shown or not.
QCoro::Task<void> uploadAndRefreshPicture(MyProfileController *controller, NetworkImageCache *images)
{
    // A failed upload throws here, and nothing is evicted.
    co_await controller->uploadProfilePicture();
    // Both addresses at once: the views showing them load again once, when the old files are
    // gone, each address fetched once for all of them.
    const QString base = appConstants().baseURL();
    QCoro::Task<void> evicted = images->evict(
        QStringList{base + u"/profile/profilepicture?logo=false"_s, base + u"/profile/profilepicture?logo=true"_s});
    co_await std::move(evicted);
}

}  // namespace

QCoro::Task<void> MyProfileModifyInfoViewState::sendPicture()
{
    // Only failures are handled here; success shows no message, and the new picture appears when
    // the eviction makes the views load again.
    return runAction(this, uploadAndRefreshPicture(m_controller, m_images))
        .onFailure([this](const Failure &failure) { showFailureSnackbar(failure); })
        .start();
}

void MyProfileModifyInfoViewState::openSheet(Sheet sheet)
{
    if (m_controller->isBusy())
        return;
    // An unset selection becomes an invalid QVariant, so the sheet gets no current value.
    const auto valueOf = [](const auto &selected) { return selected ? QVariant(*selected) : QVariant(); };
    // Any kind that is not country, wilaya or faculty opens the level sheet.
    const auto [state, current] = sheet == Sheet::Country   ? std::pair(m_countrySheet, valueOf(m_selectedCountryId))
                                  : sheet == Sheet::Wilaya  ? std::pair(m_wilayaSheet, valueOf(m_selectedWilayaId))
                                  : sheet == Sheet::Faculty ? std::pair(m_facultySheet, valueOf(m_selectedFacultyId))
                                                            : std::pair(m_levelSheet, valueOf(m_selectedLevel));
    state->open(current);
    // The overlay's id is kept so that onChosen can close it; 0 means no sheet is open.
    m_openSheet = m_navigation->openOverlay(sheetUrl, {{u"sheet"_s, QVariant::fromValue(state)}});
}

void MyProfileModifyInfoViewState::onChosen(Sheet sheet, const QVariant &value, const QString &name)
{
    switch (sheet) {
    case Sheet::Country:
        m_country->setText(name);
        m_selectedCountryId = value.toLongLong();
        // Choosing a country other than Algeria empties wilaya and faculty together with their
        // ids, so neither can be sent or pass validation as chosen.
        if (name != ProfileRules::algeria) {
            m_wilaya->setText(QString());
            m_faculty->setText(QString());
            m_selectedWilayaId.reset();
            m_selectedFacultyId.reset();
        }
        break;
    case Sheet::Wilaya:
        m_wilaya->setText(name);
        m_selectedWilayaId = value.toLongLong();
        break;
    case Sheet::Faculty:
        m_faculty->setText(name);
        m_selectedFacultyId = value.toLongLong();
        break;
    case Sheet::Level:
        m_level->setText(name);
        m_selectedLevel = value.toString();
        break;
    }
    // Any choice counts as an edit, even choosing the current value again.
    markModified();
    // Closed only if it is still open, since it may already have been dismissed.
    if (m_openSheet != 0 && m_navigation->isOverlayOpen(m_openSheet))
        m_navigation->closeOverlay(m_openSheet);
    m_openSheet = 0;
}

void MyProfileModifyInfoViewState::handleBackButtonPress()
{
    // The result is true once any save has succeeded during this visit; beginLeaving decides
    // whether leaving goes ahead.
    if (beginLeaving())
        m_navigation->pop(m_isSaved);
}
