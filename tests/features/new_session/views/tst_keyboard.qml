import QtQuick
import QtQuick.Controls
import Kavro.Core
import Kavro.Features.NewSession
import KavroAppTest
import KavroNewSessionTest

// The three wizard steps with the keyboard alone: every Tab stop shows its focus ring and has
// a name, the arrows move in the lists and the radio groups, Enter and Space press rows and
// buttons, from the modules to the started session.
WizardTestCase {
    name: "WizardKeyboard"

    function named(name) {
        return item => AppTestBackend.accessibleName(item) === name
    }

    // Presses `key` until the item named `name` takes the keys; each stop shows its ring.
    function arrowTo(key, name) {
        for (let presses = 0; presses < 20; ++presses) {
            if (named(name)(focusedItem()))
                return focusedItem()
            const before = focusedItem()
            keyClick(key)
            tryVerify(() => focusedItem() !== before, patience, "the arrow moves the focus on from " + before)
            verifyFocusShown()
        }
        fail("the arrows never reached " + name)
    }

    function test_theWizardWithTheKeyboardAlone() {
        // Step 1: the modules are rows of a list; the arrows move between them.
        let page = openWizard()
        keysOn(part(page, "homeButton"))
        verifyFocusShown()
        tabTo(named("Recherche"))
        const moduleList = part(page, "moduleList")
        const first = tabTo(item => item.parent === moduleList.contentItem)
        compare(moduleList.currentIndex, moduleList.indexAt(first.x + 1, first.y + 1))
        keyClick(Qt.Key_Down)
        tryVerify(() => focusedItem() !== first, patience, "Down moves to the next module")
        verifyFocusShown()
        compare(moduleList.currentItem, focusedItem())
        keyClick(Qt.Key_Up)
        tryVerify(() => focusedItem() === first, patience, "Up moves back")
        arrowTo(Qt.Key_Down, "Pneumologie")
        keyClick(Qt.Key_Return)

        // Step 2: Space and Enter tick the focused course; "Suivant" takes Enter.
        page = waitForRoute("newSessionCourseSelect")
        keysOn(part(page, "homeButton"))
        const course = tabTo(named("Pneumonies communautaires"))
        keyClick(Qt.Key_Space)
        tryCompare(part(page, "selectAll"), "label", "Sélectionner tout/rien (1)", patience)
        const courseList = part(page, "courseList")
        compare(courseList.currentItem, course)
        keyClick(courseList.currentIndex < courseList.count - 1 ? Qt.Key_Down : Qt.Key_Up)
        tryVerify(() => focusedItem() !== course, patience, "the arrow moves to the neighbouring course")
        verifyFocusShown()
        compare(courseList.currentItem, focusedItem())
        keyClick(Qt.Key_Enter)
        tryCompare(part(page, "selectAll"), "label", "Sélectionner tout/rien (2)", patience)
        tabTo(named("Suivant"))
        keyClick(Qt.Key_Return)

        // Step 3: each radio group is one stop whose arrows move the choice.
        page = waitForRoute("newSessionCourseFilter")
        tryVerify(() => countBodies().length === 1 && !page.viewState.busy, patience, "the first count")
        keysOn(part(page, "homeButton"))
        const year = tabTo(item => named("2024")(item) && AppTestBackend.accessibleRole(item) === Accessible.CheckBox)
        keyClick(Qt.Key_Space)
        const consultation = part(page, "consultationFilter")
        const initialFilter = page.viewState.selectedAdditionalFilter
        tabTo(consultation)
        keyClick(Qt.Key_Down)
        verify(page.viewState.selectedAdditionalFilter !== initialFilter, "Down chooses the next filter")
        verifyFocusShown()
        keyClick(Qt.Key_Up)
        compare(page.viewState.selectedAdditionalFilter, initialFilter)
        keyClick(Qt.Key_Up)
        verify(page.viewState.selectedAdditionalFilter !== initialFilter, "Up wraps round to the last filter")
        keyClick(Qt.Key_Down)
        compare(page.viewState.selectedAdditionalFilter, initialFilter, "Down wraps round to the first")
        const mode = page.viewState.selectedSessionMode
        tabTo(part(page, "modeRow"))
        keyClick(Qt.Key_Right)
        verify(page.viewState.selectedSessionMode !== mode, "Right chooses the other mode")
        const lastCount = () => JSON.parse(countBodies()[countBodies().length - 1])
        tryVerify(() => !page.viewState.busy && lastCount().mode === "Revision"
                  && lastCount().years.indexOf(2024) < 0, patience, "the count of the changes")
        const changed = lastCount()
        compare(changed.additionalFilter, "Toutes")

        // "Démarrer" takes Space.
        tryVerify(() => page.viewState.canStart, patience)
        const start = tabTo(part(page, "startButton"))
        keyClick(Qt.Key_Space)
        waitForRoute("newSessionStarted")
        compare(startBodies().length, 1)
        compare(JSON.parse(startBodies()[0]), changed)
        verify(year && start)
    }

    // The filter form, longer than the window, scrolls to the group that takes the keys, down to
    // the mode group and back up to the first year.
    function test_theFilterFormFollowsTheFocus() {
        const page = openFilters("Pneumologie", ["Pneumonies communautaires"])
        const form = part(page, "filterForm")
        verify(form.contentHeight > form.height + 100, "a form longer than the window")
        keysOn(part(page, "homeButton"))
        const year = tabTo(item => named("2024")(item) && AppTestBackend.accessibleRole(item) === Accessible.CheckBox)
        const modeRow = part(page, "modeRow")
        verify(!inView(modeRow, form), "the mode group starts below the fold")
        tabTo(modeRow)
        tryVerify(() => inView(modeRow, form), patience, "the mode group is scrolled into view")
        verify(form.contentY > 0)
        tabTo(year, true)
        tryVerify(() => inView(year, form), patience, "the first year is scrolled into view again")
    }

    // Pictures of the focus rings at phone and desktop sizes, taken only when
    // KAVRO_SCREENSHOT_DIR names a folder.
    function test_screenshotsOfTheFocus() {
        const folder = AppTestBackend.screenshotDir()
        if (folder === "")
            skip("no KAVRO_SCREENSHOT_DIR")
        for (const size of [[375, 812], [1280, 800]]) {
            app.width = size[0]
            app.height = size[1]
            const shoot = picture => {
                reveal(focusedItem())
                wait(300)
                grabImage(app.contentItem.parent).save(folder + "/focus_" + picture + "_" + size[0] + ".png")
            }
            NavigationService.pushNamedAndRemoveAll("home")
            waitForRoute("home")
            let page = openWizard()
            keysOn(part(page, "homeButton"))
            shoot("wizard_home_button")
            tabTo(named("Recherche"))
            shoot("wizard_search")
            const moduleList = part(page, "moduleList")
            tabTo(item => item.parent === moduleList.contentItem)
            keyClick(Qt.Key_Down)
            shoot("wizard_module_row")
            arrowTo(Qt.Key_Down, "Pneumologie")
            keyClick(Qt.Key_Return)
            page = waitForRoute("newSessionCourseSelect")
            keysOn(part(page, "homeButton"))
            tabTo(named("Sélectionner tout/rien"))
            shoot("wizard_select_all")
            tabTo(named("Pneumonies communautaires"))
            keyClick(Qt.Key_Space)
            shoot("wizard_course_row")
            tabTo(named("Suivant"))
            shoot("wizard_next")
            keyClick(Qt.Key_Return)
            page = waitForRoute("newSessionCourseFilter")
            tryVerify(() => !page.viewState.busy, patience)
            keysOn(part(page, "homeButton"))
            tabTo(item => named("2024")(item) && AppTestBackend.accessibleRole(item) === Accessible.CheckBox)
            shoot("wizard_year")
            tabTo(part(page, "consultationFilter"))
            shoot("wizard_radio_group")
            tabTo(part(page, "modeRow"))
            shoot("wizard_mode_group")
            tryVerify(() => page.viewState.canStart, patience)
            tabTo(part(page, "startButton"))
            shoot("wizard_start")
        }
        app.width = appWidth
        app.height = appHeight
    }
}
