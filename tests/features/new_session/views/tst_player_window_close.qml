import QtQuick
import QtQuick.Controls
import Kavro.Core
import Kavro.Features.NewSession
import KavroAppTest
import KavroNewSessionTest

// The window closed from the player through the close dialog's "Fermer", down to the end of
// the application: the window closes with the dialog still on it, then everything it shows is
// taken down with it, as when the application ends. Nothing is printed on the way.
PlayerTestCase {
    name: "PlayerWindowClose"

    // The test takes the window down itself.
    function cleanupTestCase() {}

    function test_fermerClosesTheWindowQuietly() {
        const id = NewSessionTestBackend.createSession(2, "Classique")
        play(id)
        verify(!NewSessionTestBackend.requestWindowClose())
        let button = null
        tryVerify(() => (button = overlayPart("closeButton")) !== null && button.visible, patience, "the close dialog")
        click(button)
        tryVerify(() => NewSessionTestBackend.isWindowDestroyed(), patience)
        verify(overlayPart("closeButton") !== null, "the dialog is still up as the window goes")
        waitForAnswers()

        app.close()
        app.destroy()
        app = null
        // A wait of no time runs the deletion that destroy() posted.
        wait(0)
    }
}
