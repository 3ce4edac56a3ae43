import QtQuick
import QtQuick.Controls
import Kavro.Core
import Kavro.Features.NewSession

// On wide windows the wizard's rows keep the readable width, centred, as forms do; narrower
// windows keep the whole width less the side insets.
WizardTestCase {
    name: "WizardWidths"

    function cleanup() {
        app.width = appWidth
        app.height = appHeight
    }

    function expectCentred(item, page, width) {
        tryVerify(() => Math.abs(item.width - width) < 0.5, patience, item + " is " + item.width + " wide, not " + width)
        fuzzyCompare(item.mapToItem(page, 0, 0).x, (page.width - width) / 2, 0.5)
    }

    function test_rowsKeepTheReadableWidthCentredOnWideWindows_data() {
        return [{ tag: "phone", width: 375 }, { tag: "tablet", width: 768 }, { tag: "desktop", width: 1280 },
                { tag: "wide desktop", width: 1920 }]
    }

    function test_rowsKeepTheReadableWidthCentredOnWideWindows(data) {
        app.width = data.width
        app.height = 800
        tryCompare(SizeConfigExtension, "screenWidth", data.width)
        const sz = SizeConfigExtension.context
        const row = data.width >= 1000 ? 560 - 2 * sz.setInset(16) : data.width - 2 * sz.setWidth(16)

        const modules = openWizard()
        expectCentred(control(modules, "Cardiologie", Accessible.Button), modules, row)
        expectCentred(part(modules, "searchField"), modules, row)
        expectCentred(part(modules, "stepInstruction").parent, modules, row)

        click(control(modules, "Cardiologie", Accessible.Button))
        const courses = waitForRoute("newSessionCourseSelect")
        const course = control(courses, "Insuffisance cardiaque", Accessible.Button)
        expectCentred(course, courses, row)
        expectCentred(part(courses, "selectAll"), courses, row)
        click(course)
        click(control(courses, "Suivant"))

        const filters = waitForRoute("newSessionCourseFilter")
        expectCentred(part(filters, "yearsGroup"), filters, row)
    }
}
