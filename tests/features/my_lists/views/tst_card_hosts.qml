import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import Kavro.Features.MyLists
import KavroAppTest
import KavroListsTest

// The question cards on their three screens (a list's questions, the notes, the search
// results) in a window short enough that a card scrolled away is destroyed: made again, it
// comes back as it was left, from its route's page storage; and the favourite lists changed
// in a session show on the lists screen and on the list's questions.
CardHostsTestCase {
    id: testCase

    name: "CardHosts"

    function imageNameRequests(questionId) {
        return AppTestBackend.requestBodies("GET", "/questions/" + questionId + "/imagesnames").length
    }

    function test_aCardScrolledAwayAndBackComesBackAsItWasLeft_data() {
        return [{ tag: "listQuestions" }, { tag: "myNotes" }, { tag: "searchByKeyword" }]
    }

    function test_aCardScrolledAwayAndBackComesBackAsItWasLeft(data) {
        const host = openHost(data.tag)
        const list = host.list
        let card = cardAt(list, 3)
        compare(card.question.id, 1004)
        findChild(card, "cardFrame").toggle()
        tryVerify(() => card.state.expanded && part(card, "cardBody").openness === 1, patience, "the card opens")
        if (host.page.hint.showGestureHint)
            host.page.hint.dismiss()
        tryVerify(() => card.state.areQuestionImagesAlreadyLoaded, patience, "the image names")
        compare(imageNameRequests(1004), 1)

        // What the student changes: the answers shown, the question hidden.
        card.state.longPress()
        verify(card.state.showAnswers)
        card.state.openSheet(CardSheet.HideShow)
        const sheet = sheetNamed("hideShowSheet")
        click(part(sheet.contentItem, "confirmButton"))
        tryVerify(() => card.state.isHidden && !sheet.visible, patience, "hidden")

        // Far enough that the card is destroyed, then back.
        list.positionViewAtEnd()
        tryVerify(() => list.itemAtIndex(3) === null, patience, "the card goes with its row")
        card = cardAt(list, 3)
        compare(card.question.id, 1004)
        verify(card.state.expanded, "open at once")
        compare(part(card, "cardBody").openness, 1, "without the opening animation")
        verify(card.state.showAnswers)
        verify(card.state.isHidden)
        compare(part(card, "hideQuestionItem").text, "Rendre visible")
        verify(card.state.areQuestionImagesAlreadyLoaded)
        verify(!part(card, "imagesShimmer").visible)
        waitForAnswers()
        compare(imageNameRequests(1004), 1, "the names are not asked again")
    }

    // A list changed from the session's lists sheet: the lists screen shows it, and so does the
    // card of that list's questions.
    function test_aListChangedInASessionShowsOnTheListsScreenAndOnItsQuestionsCard() {
        const cardio = ListsTestBackend.addList("Cardio", 2)
        const pneumo = ListsTestBackend.addList("Pneumo", 0)
        let lists = open("myLists")
        tryVerify(() => lists.viewState.isLoaded, patience)
        let row = -1
        for (let i = 0; i < lists.controller.lists.count; ++i) {
            if (lists.controller.lists.get(i).id === cardio)
                row = i
        }
        lists.viewState.openModeSheet(lists.controller.lists.get(row))
        const modeSheet = sheetNamed("sessionModeSheet")
        mouseClick(part(modeSheet.contentItem, "modeRevision"))
        const player = waitForRoute("newSessionStarted")
        tryVerify(() => player.viewState.showPages, patience, "the player's first page")
        let sessionCard = null
        tryVerify(() => (sessionCard = findChild(player, "card0")) !== null, patience, "the first page's card")
        const question = sessionCard.cardState.questionId
        const listLoads = AppTestBackend.requestCountOf("GET", "/lists")
        sessionCard.cardState.showFavoriteLists()
        const listsSheet = sheetNamed("favoriteListsSheet")
        // Its rows are made again when the lists it asks for as it opens come in.
        tryVerify(() => AppTestBackend.requestCountOf("GET", "/lists") > listLoads, patience, "the sheet asks for the lists")
        waitForAnswers()
        let pneumoRow = null
        tryVerify(() => (pneumoRow = controlsNamed(listsSheet.contentItem, "Pneumo")).length === 1, patience,
                  "the lists load afresh in the session")
        click(pneumoRow[0])
        tryVerify(() => controlsNamed(listsSheet.contentItem, "Pneumo, contient la question").length === 1, patience)
        listsSheet.close()
        tryVerify(() => !listsSheet.visible, patience)
        verify(sessionCard.cardState.hasFavourites)

        // Out of the session, to the lists: "Pneumo" now holds the question. The player goes
        // once the pages it makes ahead stand.
        waitForBackgroundBuilding()
        NavigationService.pushNamedAndRemoveUntilFirst("myLists")
        lists = waitForRoute("myLists")
        tryVerify(() => lists.viewState.isLoaded, patience)
        const pneumoItem = control(lists, "Pneumo")
        tryVerify(() => {
            for (let i = 0; i < lists.controller.lists.count; ++i) {
                if (lists.controller.lists.get(i).id === pneumo)
                    return lists.controller.lists.get(i).questions.length === 1
            }
            return false
        }, patience, "the row counts the question")
        verify(pneumoItem)

        // Its questions: the card of that question shows it in a list.
        lists.viewState.openList(lists.controller.lists.get(lists.controller.lists.count - 1))
        const questions = waitForRoute("listQuestions")
        const list = part(questions, "questionsList")
        tryVerify(() => list.count === 1, patience)
        const card = list.itemAtIndex(0)
        compare(card.question.id, question)
        verify(card.state.listesFavorisCount > 0)
        verify(part(card, "favoritesButton").active)
    }
}
