import QtQuick
import QtQuick.Controls
import QtTest
import Kavro.Core
import Kavro.Features.MyProfile
import KavroAppTest

// The profile screens on the real root view against the local back-end: the page and its
// entries, the editing form with its sheets, the settings stepper, the about page's links and
// the way back from the incomplete-profile screen. Pictures of every screen and sheet at
// phone, tablet and desktop sizes when KAVRO_SCREENSHOT_DIR names a folder.
AppTestCase {
    name: "ProfileScreens"

    firstRoute: "home"
    readonly property string folder: AppTestBackend.screenshotDir()
    property string sizeName

    function prepare() {
        AppTestBackend.signIn("demo@kavro.test")
    }

    function cleanup() {
        app.width = appWidth
        app.height = appHeight
    }

    function openEditing() {
        const page = open("myProfileModifyInfos")
        tryVerify(() => !page.viewState.isLoading && page.viewState.country.text === "Algérie", patience)
        return page
    }

    // The window's root item, which holds the popups' layer.
    function overlayRoot() {
        let item = app.contentItem
        while (item.parent)
            item = item.parent
        return item
    }

    readonly property var sheetTitles: ({ country: "Pays", wilaya: "Wilaya", faculty: "Faculté", level: "Niveau" })

    function shownSheet(field) {
        const sheet = findChild(overlayRoot(), "choiceSheet" + sheetTitles[field])
        return sheet && sheet.visible ? sheet : null
    }

    // Opens the field's sheet and gives its content once it is up.
    function openSheet(page, field) {
        click(part(part(page, field), field + "Field"))
        tryVerify(() => shownSheet(field) !== null, patience)
        tryVerify(() => {
            const popup = findChild(app, "choiceSheetPopup" + sheetTitles[field])
            return popup !== null && popup.opened
        }, patience, "the sheet has slid into place")
        return shownSheet(field)
    }

    function waitSheetGone(field) {
        tryVerify(() => shownSheet(field) === null, patience)
    }

    function closeSheet(field) {
        NavigationService.handleBack()
        waitSheetGone(field)
    }

    function test_main_page_shows_the_user_and_opens_each_entry() {
        const page = open("myProfileMain")
        compare(part(page, "fullName").text, "Amina Benali")
        compare(part(page, "email").text, "demo@kavro.test")
        const entries = [["Modifier profil", "myProfileModifyInfos"], ["Paramètres", "myProfileSettings"],
                         ["Changer mot de passe", "myProfileChangePassword"],
                         ["Supprimer mon compte", "myProfileDeleteAccount"], ["À propos", "myProfileAbout"]]
        for (const entry of entries) {
            click(control(page, entry[0]))
            waitForRoute(entry[1])
            NavigationService.handleBack()
            waitForRoute("myProfileMain")
        }
    }

    function test_after_a_picture_upload_each_address_is_fetched_once() {
        const home = currentPage()
        const main = open("myProfileMain")
        const page = openEditing()
        const pictures = [findChild(home, "avatar"), part(main, "profilePicture"), part(page, "profilePicture")]
        for (const picture of pictures)
            verify(picture, "a view of the picture")
        const settled = () => pictures.every(picture => !picture.loading)
        tryVerify(settled, patience)
        const fetches = logo => AppTestBackend.requestCountOf("GET", "/profile/profilepicture?logo=" + logo)
        const before = { page: fetches("false"), menu: fetches("true") }

        AppTestBackend.chooseFile(AppTestBackend.writeJpeg("portrait.jpg", 640, 480))
        click(part(page, "pictureButton"))
        tryVerify(() => AppTestBackend.requestCountOf("POST", "/profile/uploadpicture") === 1, patience)
        tryVerify(() => !MyProfileController.isUploadingPicture, patience)
        verify(!SnackbarService.visible, "the upload failed: " + SnackbarService.message)
        tryVerify(() => fetches("false") > before.page && fetches("true") > before.menu, patience)
        tryVerify(settled, patience)
        waitForAnswers()
        // Three views, two addresses: one fetch each.
        compare(fetches("false") - before.page, 1)
        compare(fetches("true") - before.menu, 1)
        verify(pictures.every(picture => picture.ready))
    }

    // After an upload the old picture leaves at once: the editing screen and the profile page show
    // the placeholder while the new picture comes, then the new picture. At a phone's and a
    // desktop's width (screenshots of both screens while the picture comes).
    function test_after_a_picture_upload_the_placeholder_shows_until_the_new_picture_is_in_data() {
        return [{ tag: "375", width: 375, height: 812 }, { tag: "1280", width: 1280, height: 800 }]
    }

    function test_after_a_picture_upload_the_placeholder_shows_until_the_new_picture_is_in(data) {
        app.width = data.width
        app.height = data.height
        const main = open("myProfileMain")
        const page = openEditing()
        const screens = [main, page]
        tryVerify(() => screens.every(screen => part(screen, "profilePicture").ready), patience)
        // The new picture is on its way until the test lets it come.
        AppTestBackend.holdAnswers("GET", "/profile/profilepicture")
        AppTestBackend.chooseFile(AppTestBackend.writeJpeg("portrait.jpg", 640, 480))
        click(part(page, "pictureButton"))
        tryVerify(() => AppTestBackend.requestCountOf("POST", "/profile/uploadpicture") === 1, patience)
        tryVerify(() => !MyProfileController.isUploadingPicture, patience)
        verify(!SnackbarService.visible, "the upload failed: " + SnackbarService.message)
        tryVerify(() => AppTestBackend.requestsInFlight().indexOf("/profile/profilepicture") >= 0, patience,
                  "the new picture is asked for")
        const placeholderShown = screen => {
            const picture = part(screen, "profilePicture")
            const placeholder = part(screen, "profilePicturePlaceholder")
            return !picture.ready && picture.loading && placeholder.visible && placeholder.ready
        }
        verify(placeholderShown(page), "the editing screen shows the placeholder")
        // The profile page, below it, has let its picture go too.
        verify(!part(main, "profilePicture").ready && part(main, "profilePicture").loading)
        if (folder !== "")
            grabImage(app.contentItem).save(folder + "/modify_picture_loading_" + data.tag + ".png")
        NavigationService.pop()
        waitForRoute("myProfileMain")
        verify(placeholderShown(main), "the profile page shows the placeholder")
        if (folder !== "")
            grabImage(app.contentItem).save(folder + "/main_picture_loading_" + data.tag + ".png")

        AppTestBackend.releaseAnswers()
        tryVerify(() => part(main, "profilePicture").ready && !part(main, "profilePicture").loading, patience)
        verify(!part(main, "profilePicturePlaceholder").visible)
    }

    // A picture the profile page could not have comes to it as soon as the editing screen has
    // fetched the same picture.
    function test_the_profile_page_shows_the_picture_the_editing_screen_fetched() {
        const revision = NetworkImages.revision
        AppTestBackend.forgetPictures()
        tryVerify(() => NetworkImages.revision !== revision, patience)
        waitForAnswers()
        AppTestBackend.setFault("GET", "/profile/profilepicture", { status: 503, body: '{"errorKey":"unavailable"}' })
        const main = open("myProfileMain")
        const picture = part(main, "profilePicture")
        tryVerify(() => !picture.loading, patience)
        verify(!picture.ready)
        verify(part(main, "profilePicturePlaceholder").visible)

        AppTestBackend.clearFaults()
        const page = openEditing()
        tryVerify(() => part(page, "profilePicture").ready, patience)
        tryVerify(() => picture.ready && !picture.loading, patience, "the profile page's picture comes")
        verify(!part(main, "profilePicturePlaceholder").visible)
    }

    function test_editing_sheets_search_and_choose() {
        const page = openEditing()
        verify(!part(page, "saveButton").enabled)
        const overlay = openSheet(page, "country")
        const search = part(overlay, "searchField")
        typeInto(search, "zzz")
        tryVerify(() => findChild(overlay, "noResult").visible, patience)
        for (let i = 0; i < 3; ++i)
            keyClick(Qt.Key_Backspace)
        typeInto(search, "tun")
        tryVerify(() => page.viewState.countrySheet.rows.count === 1, patience)
        click(part(overlay, "choiceRow0"))
        tryCompare(page.viewState.country, "text", "Tunisie", patience)
        waitSheetGone("country")
        verify(!part(page, "wilaya").visible)
        verify(part(page, "saveButton").enabled)
        click(part(page, "saveButton"))
        tryVerify(() => page.viewState.isSaved || page.viewState.saveError.hasError, patience)
        compare(page.viewState.saveError.errorText, "")
        verify(page.viewState.isSaved)
        NavigationService.handleBack()
        waitForRoute("home")
    }

    // The search icon of a choice sheet sits on the line of "Recherche", not below it.
    function test_theChoiceSheetsSearchIconSitsOnTheTextsLine() {
        const page = openEditing()
        const overlay = openSheet(page, "country")
        const search = part(overlay, "searchField")
        const icon = part(overlay, "searchIcon")
        verify(icon.visible)
        const line = search.cursorRectangle.y + search.cursorRectangle.height / 2
        const middle = icon.mapToItem(search, 0, icon.height / 2).y
        verify(Math.abs(middle - line) <= 1, "the icon's middle " + middle + " is off the text's line " + line)
        closeSheet("country")
    }

    function test_settings_stepper_and_save() {
        const page = open("myProfileSettings")
        tryVerify(() => !page.viewState.isLoading && part(page, "settings").visible, patience)
        compare(part(page, "warningTime").text, "90")
        click(part(page, "plusButton"))
        compare(part(page, "warningTime").text, "100")
        click(part(page, "saveButton"))
        tryVerify(() => !page.viewState.isModified, patience)
    }

    // An account without a picture: the avatar of a feature's header and the profile page's
    // picture show their placeholders, and nothing is printed.
    // Signs in to an account that has no picture on the back-end, on the home screen.
    function signInWithoutAPicture() {
        NavigationService.pushNamedAndRemoveAll("introScreen")
        waitForRoute("introScreen")
        AppTestBackend.reset()
        AppTestBackend.signIn("yacine.haddad@kavro.test")
        // The last user's pictures went with their sign-out.
        const revision = NetworkImages.revision
        AppTestBackend.forgetPictures()
        tryVerify(() => NetworkImages.revision !== revision, patience)
        NavigationService.pushNamedAndRemoveAll("home")
        waitForRoute("home")
    }

    function test_an_account_without_a_picture_shows_the_placeholders() {
        signInWithoutAPicture()
        const lists = open("myLists")
        const avatar = part(lists, "avatar")
        tryVerify(() => !avatar.loading, patience)
        waitForAnswers()
        verify(AppTestBackend.requestCountOf("GET", "/profile/profilepicture?logo=true") >= 1, "the avatar was asked for")
        compare(avatar.status, Image.Null)
        const main = open("myProfileMain")
        tryVerify(() => !part(main, "profilePicture").loading, patience)
        waitForAnswers()
        verify(AppTestBackend.requestCountOf("GET", "/profile/profilepicture?logo=false") >= 1, "the picture was asked for")
        verify(!part(main, "profilePicture").ready)
        verify(part(main, "profilePicturePlaceholder").visible && part(main, "profilePicturePlaceholder").ready)
    }

    // The picture's box has rounded corners on the profile page and on the editing screen, over
    // the picture, the placeholder and the editing screen's veil: each corner of the box shows
    // the page behind it, the rest of the box what it holds.
    function test_the_picture_box_has_rounded_corners_data() {
        return [
            { tag: "profile page", route: "myProfileMain", picture: true },
            { tag: "editing screen", route: "myProfileModifyInfos", picture: true },
            { tag: "profile page without a picture", route: "myProfileMain", picture: false },
            { tag: "editing screen without a picture", route: "myProfileModifyInfos", picture: false },
        ]
    }

    function test_the_picture_box_has_rounded_corners(data) {
        if (!data.picture)
            signInWithoutAPicture()
        const page = open(data.route)
        if (data.route === "myProfileModifyInfos")
            tryVerify(() => !page.viewState.isLoading, patience)
        const picture = part(page, "profilePicture")
        const placeholder = part(page, "profilePicturePlaceholder")
        tryVerify(() => !picture.loading, patience)
        waitForAnswers()
        compare(picture.ready, data.picture, "the picture is shown")
        compare(placeholder.visible && placeholder.ready, !data.picture, "the placeholder is shown")
        const box = picture.mapToItem(app.contentItem, 0, 0)
        const left = Math.ceil(box.x)
        const top = Math.ceil(box.y)
        const right = Math.floor(box.x + picture.width) - 1
        const bottom = Math.floor(box.y + picture.height) - 1
        const middle = Math.round(box.y + picture.height / 2)
        const grabbed = grabImage(app.contentItem)
        const behind = grabbed.pixel(left - 8, top + 1)
        const isBehind = (x, y) => Qt.colorEqual(grabbed.pixel(x, y), behind)
        for (const [x, y] of [[left + 1, top + 1], [right - 1, top + 1], [left + 1, bottom - 1], [right - 1, bottom - 1]])
            verify(isBehind(x, y), "the page shows at the corner " + x + "," + y + ": " + grabbed.pixel(x, y) + " for " + behind)
        for (const [x, y] of [[left + 2, middle], [right - 2, middle], [Math.round(box.x + picture.width / 2), top + 1]])
            verify(!isBehind(x, y), "the box is drawn at " + x + "," + y)
    }

    function test_incomplete_profile_leads_to_the_hub_once_saved() {
        NavigationService.pushNamedAndRemoveAll("introScreen")
        waitForRoute("introScreen")
        AppTestBackend.reset()
        AppTestBackend.signIn("yacine.haddad@kavro.test")
        NavigationService.pushNamedAndRemoveAll("home")
        const home = waitForRoute("home")
        click(control(home, "Mon profil"))
        const page = waitForRoute("myProfileModifyInfos")
        tryVerify(() => !page.viewState.isLoading, patience)
        page.viewState.phoneNumber.text = "0555000000"
        let overlay = openSheet(page, "country")
        click(part(overlay, "choiceRow1"))
        tryCompare(page.viewState.country, "text", "Tunisie", patience)
        waitSheetGone("country")
        overlay = openSheet(page, "level")
        click(part(overlay, "choiceRow0"))
        tryCompare(page.viewState.level, "text", "Première", patience)
        waitSheetGone("level")
        click(part(page, "saveButton"))
        tryVerify(() => page.viewState.isSaved, patience)
        click(part(page, "backButton"))
        waitForRoute("home")
        tryVerify(() => findChild(currentPage(), "profileInfoNotCompleteView") === null
                        || !findChild(currentPage(), "profileInfoNotCompleteView").visible, patience)
    }

    function shoot(picture) {
        wait(700)
        grabImage(app.contentItem).save(folder + "/" + picture + "_" + sizeName + ".png")
    }

    function shootAll() {
        let page = open("myProfileMain")
        shoot("main")
        NavigationService.pop()
        waitForRoute("home")
        page = openEditing()
        shoot("modify")
        keysOn(part(page, "pictureButton"))
        shoot("focus_modify_picture")
        openSheet(page, "country")
        keyClick(Qt.Key_Tab)
        shoot("focus_sheet_country_list")
        keyClick(Qt.Key_Tab, Qt.ShiftModifier)
        shoot("focus_sheet_country_search")
        closeSheet("country")
        click(part(page, "saveButton"))
        page.viewState.lastName.text = ""
        page.viewState.save()
        shoot("modify_errors")
        for (const field of ["country", "wilaya", "faculty", "level"]) {
            openSheet(page, field)
            shoot("sheet_" + field)
            closeSheet(field)
        }
        const overlay = openSheet(page, "country")
        typeInto(part(overlay, "searchField"), "zzz")
        shoot("sheet_country_no_result")
        closeSheet("country")
        NavigationService.handleBack()
        waitForRoute("home")
        page = open("myProfileSettings")
        tryVerify(() => !page.viewState.isLoading, patience)
        shoot("settings")
        NavigationService.pop()
        waitForRoute("home")
        page = open("myProfileChangePassword", { canGoBack: true })
        shoot("password_0")
        click(part(page, "actionButton"))
        tryVerify(() => page.viewState.currentPage === 1, patience)
        shoot("password_1")
        NavigationService.pop()
        waitForRoute("home")
        page = open("myProfileDeleteAccount")
        click(part(page, "deleteButton"))
        shoot("delete")
        page.PageFocus.firstControl.forceActiveFocus()
        tabTo(part(page, "deleteButton"))
        shoot("focus_delete_button")
        NavigationService.pop()
        waitForRoute("home")
        page = open("myProfileAbout")
        shoot("about")
        keysOn(part(page, "privacyPolicyLink"))
        shoot("focus_about_link")
        // The sign-in-expiry dialog come while the keyboard is in use (a key press moved the
        // keys last): it opens with the keys, and their ring, on its button.
        keyClick(Qt.Key_Tab)
        const expiry = NavigationService.openOverlay("qrc:/Kavro/Core/ui/widgets/UnauthorizedUserDialog.qml", {}, false)
        tryVerify(() => focusedItem() && focusedItem().objectName === "returnButton", patience,
                  "the keys on the dialog's button (" + focusedItem() + ")")
        // Ringed once the dialog stands.
        tryVerify(() => shownRings().length === 1, patience, "the ring on the dialog's button")
        shoot("focus_expiry_dialog")
        NavigationService.closeOverlay(expiry)
        tryVerify(() => !NavigationService.isOverlayOpen(expiry), patience)
        NavigationService.pop()
        waitForRoute("home")
    }

    // The editing screen and the settings: from the top the back button, then the title under
    // it, then the content, all in the one area that scrolls the whole page.
    function test_the_title_stands_under_the_back_button_and_scrolls_with_the_page_data() {
        const rows = []
        for (const [route, title] of [["myProfileModifyInfos", "Modifier profil"], ["myProfileSettings", "Paramètres"]]) {
            for (const size of [[375, 812], [1280, 800]])
                rows.push({ tag: route + " " + size[0], route: route, title: title, width: size[0], height: size[1] })
        }
        return rows
    }

    function test_the_title_stands_under_the_back_button_and_scrolls_with_the_page(data) {
        app.width = data.width
        app.height = data.height
        const page = open(data.route)
        tryVerify(() => !page.viewState.isLoading, patience)
        const back = part(page, "backButton")
        const title = part(page, "pageTitle")
        compare(title.text, data.title)
        const backBox = back.mapToItem(page, 0, 0)
        const titleBox = title.mapToItem(page, 0, 0)
        verify(titleBox.y >= backBox.y + back.height, "the title (" + titleBox.y + ") under the back button (bottom "
               + (backBox.y + back.height) + ")")
        const scroller = page.flickable
        verify(scroller, "the page's scroll area")
        for (const item of [back, title]) {
            let p = item.parent
            while (p && p !== scroller.contentItem)
                p = p.parent
            verify(p === scroller.contentItem, item + " scrolls with the page")
        }
        NavigationService.pop()
        waitForRoute("home")
    }

    // Each link of the about page ends with its launch icon in the accent colour.
    function test_the_about_links_launch_icons_are_in_the_accent_colour_data() {
        return [{ tag: "privacy policy", link: "privacyPolicyLink" }, { tag: "terms", link: "termsLink" }]
    }

    function test_the_about_links_launch_icons_are_in_the_accent_colour(data) {
        const page = open("myProfileAbout")
        const icon = part(part(page, data.link), "launchIcon")
        tryVerify(() => icon.status === Image.Ready, patience)
        // The icon as the window shows it, once the page has come in: its most covered pixel
        // (the one furthest from the page's colour) is of the accent colour.
        const inked = () => {
            const image = grabImage(app.contentItem)
            const origin = icon.mapToItem(app.contentItem, 0, 0)
            const page = Theme.scaffoldBackground
            let best = null
            let bestDistance = 0
            for (let x = Math.ceil(origin.x); x < origin.x + icon.width; ++x) {
                for (let y = Math.ceil(origin.y); y < origin.y + icon.height; ++y) {
                    const c = image.pixel(x, y)
                    const distance = Math.abs(c.r - page.r) + Math.abs(c.g - page.g) + Math.abs(c.b - page.b)
                    if (distance > bestDistance) {
                        bestDistance = distance
                        best = c
                    }
                }
            }
            return best
        }
        const nearAccent = c => c !== null && Math.abs(c.r - Theme.accent.r) < 0.1 && Math.abs(c.g - Theme.accent.g) < 0.1
                                 && Math.abs(c.b - Theme.accent.b) < 0.1
        let ink = null
        tryVerify(() => nearAccent(ink = inked()), patience, "the icon's ink")
        verify(nearAccent(ink), "the icon's ink is the accent colour: " + ink)
        NavigationService.pop()
        waitForRoute("home")
    }

    function test_formsKeepTheReadableWidthCentredOnWideWindows_data() {
        const rows = []
        const forms = [["myProfileModifyInfos", "formColumn"], ["myProfileSettings", "settings"],
                       ["myProfileDeleteAccount", "pageColumn"], ["myProfileChangePassword", "form"]]
        for (const [route, column] of forms) {
            for (const [size, width, expected] of [["phone", 375, 375], ["tablet", 768, 640], ["desktop", 1280, 560]]) {
                // The password change keeps the whole width below the wide windows.
                const form = route === "myProfileChangePassword" && width < 1000 ? width : expected
                rows.push({ tag: route + " " + size, route: route, column: column, width: width, form: form })
            }
        }
        return rows
    }

    function test_formsKeepTheReadableWidthCentredOnWideWindows(data) {
        app.width = data.width
        app.height = 800
        const page = open(data.route, data.route === "myProfileChangePassword" ? { canGoBack: true } : {})
        const column = part(page, data.column)
        tryVerify(() => column.visible, patience)
        tryCompare(column, "width", data.form, patience)
        compare(column.mapToItem(page, 0, 0).x, (data.width - data.form) / 2)
    }

    function test_choiceSheetKeepsTheReadableWidthOnWideWindows() {
        app.width = 1280
        app.height = 800
        const page = openEditing()
        const sheet = openSheet(page, "level")
        let panel = sheet
        while (panel && !(panel.width === 560 && panel.height > 0))
            panel = panel.parent
        verify(panel, "a panel of the readable width holds the sheet")
        closeSheet("level")
    }

    // Enter in the last field of a form presses its button, as a click does; Enter in an earlier
    // field sends nothing. The profile's last field typed in is the phone number (the choices
    // after it open their sheets).
    function test_enterInTheLastFieldPressesTheFormsButton_data() {
        return [
            { tag: "profile", route: "myProfileModifyInfos",
              fields: [["lastNameField", "Benali"], ["firstNameField", "Amina"], ["phoneNumberField", "0555123456"]],
              pressed: () => AppTestBackend.requestBodies("PUT", "/profile").length === 1 },
            { tag: "account deletion", route: "myProfileDeleteAccount", fields: [["passwordField", "mauvais-mot"]],
              pressed: page => part(page, "deleteFailure").shown },
            { tag: "password change, code page", route: "myProfileChangePassword", args: { canGoBack: true },
              reach: page => {
                  click(part(page, "actionButton"))
                  tryCompare(page.viewState, "currentPage", 1, patience)
                  tryVerify(() => part(page, "pagerRow").x === -part(page, "pager").width, patience, "the page slid in")
              },
              fields: [["codeField", "0000"]],
              pressed: page => part(part(page, "changePasswordStepTwo"), "requestError").shown },
        ]
    }

    function test_enterInTheLastFieldPressesTheFormsButton(data) {
        const page = open(data.route, data.args)
        if (data.route === "myProfileModifyInfos")
            tryVerify(() => !page.viewState.isLoading && page.viewState.country.text === "Algérie", patience)
        if (data.reach)
            data.reach(page)
        enterInEachField(page, data.fields)
        tryVerify(() => data.pressed(page), patience, "what the button does")
        waitForAnswers()
    }

    // The level sheet, which has no search, opens from the keyboard with the keys on the field's
    // level; the arrows move between the levels and Enter chooses one. The keys are then back on
    // the field with its ring, and Tab goes on to the form's next control.
    function test_theLevelSheetOpensOnTheCurrentLevel() {
        const page = openEditing()
        const field = part(page, "levelField").input
        const levelText = page.viewState.level.text
        verify(levelText !== "", "the demo user has a level")
        keysOn(part(page, "phoneNumberField").input)
        tabTo(field)
        keyClick(Qt.Key_Space)
        tryVerify(() => shownSheet("level") !== null, patience)
        const list = part(shownSheet("level"), "choiceList")
        tryVerify(() => list.activeFocus, patience, "the levels take the keys")
        const sheetState = page.viewState.levelSheet
        compare(sheetState.currentRow, 4)
        compare(list.currentIndex, sheetState.currentRow)
        compare(list.currentItem.text, levelText)
        verifyFocusShown()

        keyClick(Qt.Key_Down)
        compare(list.currentIndex, sheetState.currentRow + 1)
        const chosen = list.currentItem.text
        verify(chosen !== levelText)
        keyClick(Qt.Key_Return)
        tryCompare(page.viewState.level, "text", chosen, patience)
        waitSheetGone("level")
        tryVerify(() => focusedItem() === field, patience, "the keys are back on the level field")
        verifyFocusShown()
        keyClick(Qt.Key_Tab)
        tryVerify(() => focusedItem() === part(page, "saveButton"), patience,
                  "Tab goes on to the save button, not to " + focusedItem())
        verifyFocusShown()
    }

    function test_deleteAccountFocusesThePasswordOnOpen() {
        const page = open("myProfileDeleteAccount")
        tryVerify(() => part(page, "passwordField").input.activeFocus, patience)
    }

    function test_screenshots() {
        if (folder === "")
            skip("no KAVRO_SCREENSHOT_DIR")
        for (const size of [[375, 812], [768, 1024], [1280, 800]]) {
            AppTestBackend.reset()
            prepare()
            NavigationService.pushNamedAndRemoveAll("home")
            app.width = size[0]
            app.height = size[1]
            sizeName = size[0] + "x" + size[1]
            waitForRoute("home")
            shootAll()
        }
    }
}
