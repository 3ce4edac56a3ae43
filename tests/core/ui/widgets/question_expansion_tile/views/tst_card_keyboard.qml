import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import KavroAppTest
import KavroCardTest

// The question card and its sheets with the keyboard alone: the key that shows the answers,
// the favourite-lists sheet's rings and its "+", and the keys given back when a sheet closes.
CardTestCase {
    name: "CardKeyboard"

    // The round button of a card's tool (the tool's item holds it with its label).
    function toolButton(card, objectName, label) {
        return control(part(card, objectName), label, Accessible.Button)
    }

    // The card opened, its frame taking the keys as Tab leaves it.
    function openWithKeys(card) {
        const frame = part(card, "cardFrame")
        waitForLayout(frame)
        keysOn(frame)
        keyClick(Qt.Key_Return)
        tryVerify(() => card.state.expanded && part(card, "cardBody").openness === 1, patience)
        waitForLayout(part(card, "cardBody"))
        return frame
    }

    function type(text) {
        for (const character of text)
            keyClick(character)
    }

    // R shows the answers of the open card and hides them again, as a long press does; a closed
    // card and R with a modifier leave them as they are. `shown`: the answers after each key.
    function test_theRevealKeyShowsAndHidesTheAnswers_data() {
        return [
            { tag: "open card, R", open: true, keys: [[Qt.Key_R]], shown: [true] },
            { tag: "open card, R twice", open: true, keys: [[Qt.Key_R], [Qt.Key_R]], shown: [true, false] },
            { tag: "open card, R, Enter folds it, R", open: true, keys: [[Qt.Key_R], [Qt.Key_Return], [Qt.Key_R]],
              shown: [true, true, true] },
            { tag: "closed card, R", open: false, keys: [[Qt.Key_R]], shown: [false] },
            { tag: "open card, Ctrl+R", open: true, keys: [[Qt.Key_R, Qt.ControlModifier]], shown: [false] },
        ]
    }

    function test_theRevealKeyShowsAndHidesTheAnswers(data) {
        const card = showCard(1012)
        const frame = part(card, "cardFrame")
        waitForLayout(frame)
        if (data.open)
            openWithKeys(card)
        else
            keysOn(frame)
        verifyFocusShown()
        for (let i = 0; i < data.keys.length; ++i) {
            keyClick(data.keys[i][0], data.keys[i][1] || Qt.NoModifier)
            waitForAnswers()
            compare(card.state.showAnswers, data.shown[i], "after key " + (i + 1))
            compare(part(card, "answerC").marked, data.shown[i], "answer C marked after key " + (i + 1))
            verify(!part(card, "answerA").marked)
        }
    }

    // The open card names the key to assistive tools.
    function test_theOpenCardNamesItsRevealKey() {
        const card = showCard(1012)
        const frame = openWithKeys(card)
        compare(frame.Accessible.description, "Touche R : afficher ou masquer les réponses")
    }

    // The favourite-lists sheet opened from the card with the keyboard: the row that takes the
    // keys shows its ring, Down moves it, Enter puts the question into that row's list; "+" is
    // a Tab stop with its ring, and Enter or Space opens the new-list sheet.
    function test_theListsSheetShowsWhereTheKeysAre_data() {
        return [
            { tag: "Enter on +", key: Qt.Key_Return },
            { tag: "Space on +", key: Qt.Key_Space },
            { tag: "lists that come once the sheet is up", key: Qt.Key_Return, late: true },
        ]
    }

    function test_theListsSheetShowsWhereTheKeysAre(data) {
        const card = showCard(1008)
        openWithKeys(card)
        const favourites = tabTo(toolButton(card, "favoritesButton", "Favoris"))
        if (data.late)
            AppTestBackend.holdAnswers("GET", "/lists")
        keyClick(Qt.Key_Return)
        if (data.late) {
            tryVerify(() => {
                const found = findChild(app, "favoriteListsSheet")
                return found && found.opened
            }, patience)
            AppTestBackend.releaseAnswers()
        }
        const s = sheet("favoriteListsSheet")
        const rows = part(s, "listRows")
        tryVerify(() => rows.count === 2, patience)
        tryVerify(() => focusedItem() === rows.itemAtIndex(0), patience, "the first row takes the keys")
        verifyFocusShown()

        keyClick(Qt.Key_Down)
        tryVerify(() => focusedItem() === rows.itemAtIndex(1), patience, "Down moves to the second row")
        verifyFocusShown()
        const name = CardTestBackend.listNames()[1]
        verify(CardTestBackend.listsHolding(1008).indexOf(name) < 0)
        keyClick(Qt.Key_Return)
        tryVerify(() => CardTestBackend.listsHolding(1008).indexOf(name) >= 0, patience, "Enter puts it in " + name)
        waitForAnswers()
        compare(focusedItem(), rows.itemAtIndex(1))
        verifyFocusShown()
        keyClick(Qt.Key_Up)
        tryVerify(() => focusedItem() === rows.itemAtIndex(0), patience, "Up moves back")
        verifyFocusShown()

        const plus = tabTo(part(s, "newListButton"))
        keyClick(data.key)
        const newList = sheet("newListSheet")
        keyClick(Qt.Key_Escape)
        sheetGone("newListSheet")
        tryVerify(() => focusedItem() === plus, patience, "the keys are back on +")
        verifyFocusShown()
        verify(s.opened)
        keyClick(Qt.Key_Escape)
        sheetGone("favoriteListsSheet")
        tryVerify(() => focusedItem() === favourites, patience, "the keys are back on the tool")
        verifyFocusShown()
        verify(newList !== null)
    }

    // Closes the sheet shown by the keyboard (Escape) or by the pointer (a press outside it, at
    // the top of the window): Escape gives the keys back with the ring, as any key shows it.
    function closeAsOpened(byKeyboard) {
        if (byKeyboard)
            keyClick(Qt.Key_Escape)
        else
            mouseClick(app.contentItem, app.width / 2, 5)
    }

    // A sheet opened and closed by the keyboard gives the keys back to its tool with its ring; one
    // opened by a click and closed by the pointer gives them back without a ring.
    function test_aClosedSheetGivesTheKeysBack_data() {
        const rows = []
        for (const tool of [["favoritesButton", "Favoris", "favoriteListsSheet"], ["notesButton", "Notes", "notesSheet"],
                            ["reportButton", "Signaler", "reportSheet"]]) {
            for (const keyboard of [true, false])
                rows.push({ tag: tool[1] + (keyboard ? ", keyboard" : ", click"), tool: tool[0], label: tool[1],
                            sheet: tool[2], keyboard: keyboard })
        }
        return rows
    }

    function test_aClosedSheetGivesTheKeysBack(data) {
        const card = showCard(1003)
        openWithKeys(card)
        const button = toolButton(card, data.tool, data.label)
        if (data.keyboard) {
            tabTo(button)
            keyClick(Qt.Key_Space)
        } else {
            click(button)
        }
        sheet(data.sheet)
        // What a focus follower sees: whether the keyboard brought the keys as they land.
        const landings = []
        const record = () => { if (focusedItem() === button) landings.push(button.visualFocus) }
        app.activeFocusItemChanged.connect(record)
        closeAsOpened(data.keyboard)
        sheetGone(data.sheet)
        tryVerify(() => focusedItem() === button, patience, "the keys are back on " + data.label)
        waitForAnswers()
        app.activeFocusItemChanged.disconnect(record)
        compare(landings, [data.keyboard], "the keys land once on " + data.label)
        if (data.keyboard) {
            verifyFocusShown()
        } else {
            verify(!button.visualFocus, "no ring after a click")
            compare(shownRings().length, 0, "no ring after a click")
        }
    }

    // A sheet opened from an entry of the card's menu gives the keys back to the menu's button,
    // the menu being gone: with its ring when the keyboard chose the entry.
    function test_aSheetOpenedFromTheMenuGivesTheKeysBackToTheMenuButton_data() {
        return [{ tag: "keyboard", keyboard: true }, { tag: "click", keyboard: false }]
    }

    function test_aSheetOpenedFromTheMenuGivesTheKeysBackToTheMenuButton(data) {
        const card = showCard(1003)
        openWithKeys(card)
        const menuButton = part(card, "cardMenuButton")
        const menu = part(card, "cardMenu")
        if (data.keyboard) {
            tabTo(menuButton)
            keyClick(Qt.Key_Return)
            tryVerify(() => menu.opened, patience, "the menu opens")
            const entry = part(card, "hideQuestionItem")
            for (let presses = 0; presses < menu.count && focusedItem() !== entry; ++presses)
                keyClick(Qt.Key_Down)
            compare(focusedItem(), entry, "the arrows reach the entry")
            keyClick(Qt.Key_Return)
        } else {
            click(menuButton)
            tryVerify(() => menu.opened, patience, "the menu opens")
            click(part(card, "hideQuestionItem"))
        }
        sheet("hideShowSheet")
        tryVerify(() => !menu.visible, patience, "the menu is gone")
        closeAsOpened(data.keyboard)
        sheetGone("hideShowSheet")
        tryVerify(() => focusedItem() === menuButton, patience, "the keys are back on the menu's button")
        if (data.keyboard) {
            verifyFocusShown()
        } else {
            verify(!menuButton.visualFocus, "no ring after a click")
            compare(shownRings().length, 0, "no ring after a click")
        }
    }

    // A sheet that opens while the one opened from the keyboard slides out keeps the keys: the
    // closing one gives them back to its tool only where Qt gave them back.
    function test_aSheetOpenedAsAnotherClosesKeepsTheKeys() {
        const card = showCard(1003)
        openWithKeys(card)
        const favourites = tabTo(toolButton(card, "favoritesButton", "Favoris"))
        keyClick(Qt.Key_Return)
        const lists = sheet("favoriteListsSheet")
        let keysAsItClosed = null
        lists.closed.connect(() => keysAsItClosed = focusedItem())
        lists.close()
        card.state.openSheet(CardSheet.Report)
        const report = sheet("reportSheet")
        sheetGone("favoriteListsSheet")
        verify(keysAsItClosed !== null && keysAsItClosed !== favourites,
               "the tool took the keys from the report sheet: " + keysAsItClosed)
        tryVerify(() => part(report, "reportField").activeFocus, patience, "the report's field has the keys")
        verify(!favourites.activeFocus)
    }

    // A new list made with the keyboard alone: once its sheet has closed, the keys are on "+"
    // again, and Tab goes on to the lists below it.
    function test_tabAfterAKeyboardValidationGoesOnFromTheOpener() {
        const card = showCard(1008)
        openWithKeys(card)
        tabTo(toolButton(card, "favoritesButton", "Favoris"))
        keyClick(Qt.Key_Return)
        const s = sheet("favoriteListsSheet")
        const rows = part(s, "listRows")
        tryVerify(() => rows.count === 2, patience)
        const plus = tabTo(part(s, "newListButton"))
        keyClick(Qt.Key_Return)
        const editor = sheet("newListSheet")
        tryVerify(() => part(editor, "newListField").activeFocus, patience)
        type("Cardio")
        keyClick(Qt.Key_Return)
        sheetGone("newListSheet")
        tryVerify(() => rows.count === 3, patience, "the new list shows")
        tryVerify(() => focusedItem() === plus, patience, "the keys are back on +")
        verifyFocusShown()
        keyClick(Qt.Key_Tab)
        tryVerify(() => focusedItem() !== plus, patience)
        compare(focusedItem(), rows.currentItem, "Tab goes on to the lists")
        verifyFocusShown()
    }
}
