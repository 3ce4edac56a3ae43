#include "question_tools_fixture.h"

#include "backend/state/question_tools_state.h"
#include "core/constants/app_constants.h"
#include "core/models/failure.h"
#include "core/network/network_image_cache.h"
#include "core/service_locator/locator.h"
#include "core/services/favourite_lists_store.h"
#include "core/services/unauthorized_user_service.h"
#include "core/ui/widgets/question_expansion_tile/controllers/question_expansion_tile_controller.h"
#include "features/new_session/engine/controllers/new_session_controller.h"
#include "support/fake_photo_picker.h"
#include "support/test_support.h"

#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

using testsupport::runTask;

namespace {

class OwnerTest : public QuestionToolsTest
{
protected:
    QuestionExpansionTileController &card() const { return *locator().get<QuestionExpansionTileController>(); }
    QuestionTools &tools() const { return *card().tools(); }

    template<typename T>
    Failure failureOf(QCoro::Task<T> task)
    {
        try {
            runTask(std::move(task));
        } catch (const Failure &failure) {
            return failure;
        }
        ADD_FAILURE() << "no failure";
        return {};
    }
};

TEST_F(OwnerTest, ListsAreOneObjectChangedInPlace)
{
    const QList<ListModel> *held = &tools().lists();
    runTask(tools().getLists());
    ASSERT_EQ(held->size(), 2);
    const qint64 listId = held->at(1).id();

    // Added twice (the back-end keeps one), removed once: every occurrence goes.
    EXPECT_TRUE(runTask(tools().addListQuestion(listId, 1002)));
    EXPECT_TRUE(runTask(tools().addListQuestion(listId, 1002)));
    EXPECT_EQ(held->at(1).questions(), (QList<qint64>{1002, 1002}));
    EXPECT_TRUE(runTask(tools().removeListQuestion(listId, 1002)));
    EXPECT_TRUE(held->at(1).questions().isEmpty());

    const std::optional<ListModel> created = runTask(tools().createNewList(QStringLiteral("Urgences")));
    ASSERT_EQ(held->size(), 3);
    EXPECT_EQ(held->last(), *created);
    EXPECT_EQ(&tools().lists(), held);

    // A name already used: the call's message, the lists unchanged.
    EXPECT_EQ(failureOf(tools().createNewList(QStringLiteral("urgences"))).message,
              QStringLiteral("Ce nom existe déjà"));
    EXPECT_EQ(held->size(), 3);
}

TEST_F(OwnerTest, AChangeToAListNoLongerHeldSucceedsWhenTheBackEndAppliedIt)
{
    runTask(tools().getLists());
    const qint64 listId = tools().lists().first().id();
    locator().get<FavouriteListsStore>()->clear();  // a sign-out wiped them
    EXPECT_TRUE(runTask(tools().addListQuestion(listId, 1003)));
    EXPECT_TRUE(questiontools::lists(backend(), demo()).front().questions.contains(1003));
    EXPECT_TRUE(runTask(tools().removeListQuestion(listId, 1003)));
    EXPECT_TRUE(tools().lists().isEmpty());
}

TEST_F(OwnerTest, LoadsShowBusyThenIdleAndLeaveTheListsHeldOnFailure)
{
    runTask(tools().getLists());
    const QList<ListModel> before = tools().lists();
    ASSERT_FALSE(before.isEmpty());
    QList<bool> busy;
    QObject::connect(&card(), &BaseController::changed, [&] { busy.append(card().isBusy()); });
    Fault drop;
    drop.dropConnection = true;
    backend().setFault("GET", "/lists", drop);
    EXPECT_EQ(failureOf(tools().getLists()).message, Failures::noConnection);
    EXPECT_EQ(busy, (QList<bool>{true, false}));
    EXPECT_EQ(tools().lists(), before) << "the lists screen's rows among them";
}

TEST_F(OwnerTest, TheSessionOwnerShowsItsLoadsThroughItsFlagsNotItsState)
{
    NewSessionController &session = *locator().get<NewSessionController>();
    QList<bool> loaded;
    QList<bool> busy;
    QObject::connect(&session, &BaseController::changed, [&] {
        loaded.append(session.areListsLoaded());
        busy.append(session.isBusy());
    });
    Fault drop;
    drop.dropConnection = true;
    backend().setFault("GET", "/lists", drop);
    EXPECT_THROW(runTask(session.tools()->getLists()), Failure);
    EXPECT_EQ(loaded, (QList<bool>{false, true}));
    EXPECT_EQ(busy, (QList<bool>{false, false}));
    EXPECT_NE(session.tools(), card().tools());
    EXPECT_EQ(session.tools()->listsModel(), card().tools()->listsModel()) << "one store's lists";
    EXPECT_EQ(session.tools()->attachmentRoute(), QStringLiteral("newSessionAttachmentFullScreen"));
    EXPECT_EQ(card().tools()->attachmentRoute(), QStringLiteral("attachmentFullScreen"));
}

TEST_F(OwnerTest, PhotosAreAddedAndDeletedInPlace)
{
    const qint64 first = questiontools::addPhoto(backend(), demo(), 1001, questiontools::samplePhoto(30, 20, 1));
    const QList<qint64> *held = &tools().attachmentIds();
    runTask(tools().getAttachments(1001));
    EXPECT_EQ(*held, QList<qint64>{first});

    services().fileDialog().chosenPath = writeFile(QStringLiteral("b.jpg"), questiontools::samplePhoto(30, 20, 2));
    QList<bool> uploading;
    QObject::connect(&tools(), &QuestionTools::changed, [&] { uploading.append(tools().isUploading()); });
    EXPECT_TRUE(runTask(tools().uploadAttachment(1001, ImagePickerSource::Gallery)));
    EXPECT_EQ(uploading.first(), true);
    EXPECT_EQ(uploading.last(), false);
    ASSERT_EQ(held->size(), 2);

    // Too large (phone path not needed): the dialog gives nothing, so the upload fails.
    services().fileDialog().chosenPath.reset();
    EXPECT_EQ(failureOf(tools().uploadAttachment(1001, ImagePickerSource::Gallery)).message,
              QStringLiteral("Aucun fichier sélectionné"));
    EXPECT_FALSE(tools().isUploading());
    EXPECT_EQ(held->size(), 2);

    EXPECT_TRUE(runTask(tools().deleteAttachment(first)));
    EXPECT_EQ(held->size(), 1);
    EXPECT_EQ(questiontools::photoIds(backend(), demo(), 1001), *held);
    // An id that is not held: the list stays, the call still succeeds.
    const qint64 other = questiontools::addPhoto(backend(), demo(), 1002, questiontools::samplePhoto(30, 20, 3));
    EXPECT_TRUE(runTask(tools().deleteAttachment(other)));
    EXPECT_EQ(held->size(), 1);
}

TEST_F(OwnerTest, AnUploadThatEndsAfterTheUserMovedOnGoesToItsOwnQuestion)
{
    runTask(tools().getAttachments(1001));
    services().fileDialog().chosenPath = writeFile(QStringLiteral("c.jpg"), questiontools::samplePhoto(30, 20, 4));
    Fault held;  // answered once the faults are cleared
    held.delay = std::chrono::hours(1);
    backend().setFault("POST", "/notes/1001/attachments", held);

    QCoro::Task<bool> upload = tools().uploadAttachment(1001, ImagePickerSource::Gallery);
    // Meanwhile the notes of another question are shown.
    runTask(tools().getAttachments(1002));
    backend().clearFaults();
    EXPECT_TRUE(runTask(std::move(upload)));

    EXPECT_TRUE(tools().attachmentIds().isEmpty());
    EXPECT_EQ(questiontools::photoIds(backend(), demo(), 1001).size(), 1);
}

// --- The image cache -------------------------------------------------------------------

TEST_F(OwnerTest, TheImageCacheIsKeyedByAddressEvictedByDeletionAndWipedAtSignOut)
{
    const qint64 id = questiontools::addPhoto(backend(), demo(), 1001, questiontools::samplePhoto(300, 200, 5));
    runTask(tools().getAttachments(1001));
    NetworkImageCache &images = *locator().get<NetworkImageCache>();
    const QString preview = QuestionTools::photoPreviewAddress(id);
    const std::string previewPath = "/notes/attachments/" + std::to_string(id) + "/preview";
    const QString thumbnail = appConstants().baseURL()
                              + QStringLiteral("/questions/1004/imagethumbnail/schema_1004.jpg");
    auto load = [&images](const QString &address) {
        const QUrl source = images.source(address, images.revision());
        return runTask(images.image(source.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1)));
    };

    EXPECT_EQ(load(preview).height(), 240);  // a preview covers 240 x 240
    EXPECT_FALSE(load(thumbnail).isNull());
    // Shown again, with other headers (a fresh X-Key): no request.
    load(preview);
    load(thumbnail);
    EXPECT_EQ(countOf("GET", previewPath), 1);
    EXPECT_EQ(countOf("GET", "/questions/1004/imagethumbnail/schema_1004.jpg"), 1);
    // From the disk alone after the memory is cleared.
    images.clearMemoryCache();
    load(preview);
    EXPECT_EQ(countOf("GET", previewPath), 1);

    // Deleting the photo evicts its two addresses; the next showing asks the back-end.
    EXPECT_TRUE(runTask(tools().deleteAttachment(id)));
    EXPECT_FALSE(QFile::exists(NetworkImageCache::filePath(preview)));
    EXPECT_THROW(load(preview), Failure);
    EXPECT_EQ(countOf("GET", previewPath), 2);

    // The sign-out wipe leaves no picture of the user on disk.
    EXPECT_TRUE(QFile::exists(NetworkImageCache::filePath(thumbnail)));
    runTask(locator().get<UnauthorizedUserService>()->logOutUser());
    EXPECT_FALSE(QFile::exists(NetworkImageCache::filePath(thumbnail)));
}

}  // namespace
