<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sv_SE">
<context>
    <name>AboutPage</name>
    <message>
        <source>About</source>
        <translation>Om</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>System-wide speech-to-text. Speech is recognised on this computer unless you choose a cloud service.</source>
        <translation>Tal till text i hela systemet. Talet tolkas på den här datorn om du inte väljer en molntjänst.</translation>
    </message>
    <message>
        <source>Log file</source>
        <translation>Loggfil</translation>
    </message>
    <message>
        <source>Attach this file when you report a problem. It never contains your transcripts or API keys.</source>
        <translation>Bifoga den här filen när du rapporterar ett problem. Den innehåller aldrig dina transkriberingar eller API-nycklar.</translation>
    </message>
</context>
<context>
    <name>AccelerationPanel</name>
    <message>
        <source>Graphics card acceleration</source>
        <translation>Acceleration med grafikkort</translation>
    </message>
    <message>
        <source>Check again</source>
        <translation>Kontrollera igen</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopierat</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiera</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Kontrollerar…</translation>
    </message>
    <message>
        <source>Runs on the processor. No graphics card acceleration found.</source>
        <translation>Körs på processorn. Ingen grafikkortsacceleration hittades.</translation>
    </message>
    <message>
        <source>Hide details</source>
        <translation>Dölj detaljer</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detaljer</translation>
    </message>
</context>
<context>
    <name>AudioCapture</name>
    <message>
        <source>device query failed: %1</source>
        <translation>det gick inte att fråga efter ljudenheter: %1</translation>
    </message>
    <message>
        <source>no input devices found</source>
        <translation>inga ingångsenheter hittades</translation>
    </message>
    <message>
        <source>the audio library is unavailable (%1)</source>
        <translation>ljudbiblioteket är inte tillgängligt (%1)</translation>
    </message>
</context>
<context>
    <name>AudioFilesCard</name>
    <message>
        <source>Audio files</source>
        <translation>Ljudfiler</translation>
    </message>
    <message>
        <source>Transcribe a recording or a video into the editor above, or save what you dictated last. You can also drop an audio file onto this window.</source>
        <translation>Transkribera en inspelning eller en video till redigeraren ovan, eller spara det du dikterade senast. Du kan också släppa en ljudfil på det här fönstret.</translation>
    </message>
    <message>
        <source>Transcribe a file…</source>
        <translation>Transkribera en fil…</translation>
    </message>
    <message>
        <source>Transcribe a file</source>
        <translation>Transkribera en fil</translation>
    </message>
    <message>
        <source>Save recording…</source>
        <translation>Spara inspelning…</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Sparad i %1</translation>
    </message>
    <message>
        <source>Save recording</source>
        <translation>Spara inspelning</translation>
    </message>
    <message>
        <source>WAV audio (*.wav)</source>
        <translation>WAV-ljud (*.wav)</translation>
    </message>
    <message>
        <source>Ogg Opus audio (*.ogg)</source>
        <translation>Ogg Opus-ljud (*.ogg)</translation>
    </message>
</context>
<context>
    <name>AudioRecorder</name>
    <message>
        <source>No microphone found</source>
        <translation>Ingen mikrofon hittades</translation>
    </message>
    <message>
        <source>The microphone stopped delivering audio. Check that it is connected and that the audio server is running, then try again.</source>
        <translation>Mikrofonen slutade leverera ljud. Kontrollera att den är ansluten och att ljudservern körs och försök sedan igen.</translation>
    </message>
</context>
<context>
    <name>AudioSettings</name>
    <message>
        <source>Audio</source>
        <translation>Ljud</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>Detect speech</source>
        <translation>Känn av tal</translation>
    </message>
    <message>
        <source>Needed to stop listening on silence and to transcribe during pauses.</source>
        <translation>Behövs för att sluta lyssna vid tystnad och för att transkribera under pauser.</translation>
    </message>
    <message>
        <source>Stop after silence</source>
        <translation>Stoppa efter tystnad</translation>
    </message>
    <message>
        <source>Ends the recording after this much silence following speech.</source>
        <translation>Avslutar inspelningen efter så här lång tystnad efter tal.</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Av</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>Transcribe during pauses</source>
        <translation>Transkribera under pauser</translation>
    </message>
    <message>
        <source>Sound cues</source>
        <translation>Ljudsignaler</translation>
    </message>
    <message>
        <source>Play a sound when listening starts and stops.</source>
        <translation>Spela upp ett ljud när lyssnandet startar och slutar.</translation>
    </message>
    <message>
        <source>The input device Dikto records from.</source>
        <translation>Ljudenheten som Dikto spelar in från.</translation>
    </message>
    <message>
        <source>System default</source>
        <translation>Systemets standard</translation>
    </message>
    <message>
        <source>%1 (default)</source>
        <translation>%1 (standard)</translation>
    </message>
    <message>
        <source>%1 (not connected)</source>
        <translation>%1 (inte ansluten)</translation>
    </message>
    <message>
        <source>Local whisper.cpp models work on the text while you pause, so it is ready sooner when you stop. Other engines transcribe the whole recording at the stop.</source>
        <translation>Lokala whisper.cpp-modeller arbetar med texten medan du gör uppehåll, så att den är klar fortare när du slutar. Andra motorer transkriberar hela inspelningen när du slutar.</translation>
    </message>
</context>
<context>
    <name>AutostartService</name>
    <message>
        <source>Could not write %1. Check that the folder is writable and try again.</source>
        <translation>Det gick inte att skriva %1. Kontrollera att det går att skriva i mappen och försök igen.</translation>
    </message>
    <message>
        <source>Could not remove %1. Delete the file by hand to stop Dikto starting at login.</source>
        <translation>Det gick inte att ta bort %1. Ta bort filen för hand så att Dikto inte startar vid inloggning.</translation>
    </message>
</context>
<context>
    <name>BackendStatus</name>
    <message>
        <source>portal v%1</source>
        <translation>portal v%1</translation>
    </message>
    <message>
        <source>portal probe failed: %1</source>
        <translation>kontrollen av portalen misslyckades: %1</translation>
    </message>
    <message>
        <source>the desktop refused the portal session (response %1)</source>
        <translation>skrivbordet nekade portalsessionen (svar %1)</translation>
    </message>
    <message>
        <source>Plasma 6 or GNOME 48+ provide it; otherwise %1</source>
        <translation>Plasma 6 och GNOME 48+ har den; annars: %1</translation>
    </message>
    <message>
        <source>Assign them in the desktop&apos;s shortcut settings, or %1</source>
        <translation>Tilldela dem i skrivbordets inställningar för kortkommandon, eller: %1</translation>
    </message>
    <message>
        <source>%1 keyboard device(s)</source>
        <translation>%1 tangentbordsenhet(er)</translation>
    </message>
    <message>
        <source>input devices cannot be read: %1</source>
        <translation>inmatningsenheterna kan inte läsas: %1</translation>
    </message>
    <message>
        <source>XRecord library cannot be loaded: %1</source>
        <translation>XRecord-biblioteket kan inte läsas in: %1</translation>
    </message>
    <message>
        <source>RemoteDesktop portal v%1; the desktop may ask once</source>
        <translation>RemoteDesktop-portal v%1; skrivbordet kan fråga en gång</translation>
    </message>
    <message>
        <source>unsupported global shortcut: %1</source>
        <translation>globalt kortkommando som inte stöds: %1</translation>
    </message>
    <message>
        <source>native global shortcut %1</source>
        <translation>systemets globala kortkommando %1</translation>
    </message>
    <message>
        <source>active: %1</source>
        <translation>aktivt: %1</translation>
    </message>
    <message>
        <source>Win32 input unavailable: %1</source>
        <translation>Win32-inmatning är inte tillgänglig: %1</translation>
    </message>
    <message>
        <source>unsupported fallback combo: %1</source>
        <translation>reservkombination som inte stöds: %1</translation>
    </message>
    <message>
        <source>Quartz is unavailable: %1</source>
        <translation>Quartz är inte tillgängligt: %1</translation>
    </message>
    <message>
        <source>Quartz event tap failed: %1</source>
        <translation>Quartz-händelseavlyssningen misslyckades: %1</translation>
    </message>
    <message>
        <source>Input Monitoring request failed: %1</source>
        <translation>begäran om Övervakning av inmatning misslyckades: %1</translation>
    </message>
    <message>
        <source>Accessibility request failed: %1</source>
        <translation>begäran om Hjälpmedel misslyckades: %1</translation>
    </message>
    <message>
        <source>This is a bug worth reporting — the app continues without it.</source>
        <translation>Det här är ett fel som är värt att rapportera — appen fortsätter utan den.</translation>
    </message>
    <message>
        <source>Join the input group: sudo usermod -aG input $USER, then re-login (or run `sg input dikto` to try without re-login).</source>
        <translation>Gå med i gruppen input: sudo usermod -aG input $USER och logga sedan in igen (eller kör `sg input dikto` för att prova utan att logga in igen).</translation>
    </message>
    <message>
        <source>Join the input group: sudo usermod -aG input $USER, then re-login.</source>
        <translation>Gå med i gruppen input: sudo usermod -aG input $USER och logga sedan in igen.</translation>
    </message>
    <message>
        <source>evdev is Linux-only</source>
        <translation>evdev finns bara på Linux</translation>
    </message>
    <message>
        <source>permission denied on /dev/input</source>
        <translation>åtkomst nekad till /dev/input</translation>
    </message>
    <message>
        <source>no readable input devices</source>
        <translation>inga läsbara inmatningsenheter</translation>
    </message>
    <message>
        <source>evdev (raw input)</source>
        <translation>evdev (rå inmatning)</translation>
    </message>
    <message>
        <source>no D-Bus session bus</source>
        <translation>ingen D-Bus-sessionsbuss</translation>
    </message>
    <message>
        <source>Run inside a desktop session.</source>
        <translation>Kör i en skrivbordssession.</translation>
    </message>
    <message>
        <source>GlobalShortcuts portal not provided</source>
        <translation>GlobalShortcuts-portalen finns inte</translation>
    </message>
    <message>
        <source>portal session active</source>
        <translation>portalsessionen är aktiv</translation>
    </message>
    <message>
        <source>could not connect portal signals</source>
        <translation>kunde inte ansluta portalens signaler</translation>
    </message>
    <message>
        <source>the portal bound no shortcuts</source>
        <translation>portalen kopplade inga kortkommandon</translation>
    </message>
    <message>
        <source>Bind a system shortcut to `dikto --toggle` as a fallback.</source>
        <translation>Koppla ett systemkortkommando till `dikto --toggle` som reserv.</translation>
    </message>
    <message>
        <source>XDG GlobalShortcuts portal</source>
        <translation>XDG-portalen GlobalShortcuts</translation>
    </message>
    <message>
        <source>not an X11 session</source>
        <translation>inte en X11-session</translation>
    </message>
    <message>
        <source>XRecord grab</source>
        <translation>XRecord-avlyssning</translation>
    </message>
    <message>
        <source>Install libxtst6 (the X11 RECORD extension library).</source>
        <translation>Installera libxtst6 (biblioteket för X11-tillägget RECORD).</translation>
    </message>
    <message>
        <source>X11 (XRecord)</source>
        <translation>X11 (XRecord)</translation>
    </message>
    <message>
        <source>Allow Dikto in System Settings → Privacy &amp; Security → Input Monitoring, then restart Dikto.</source>
        <translation>Tillåt Dikto i Systeminställningar → Integritet och säkerhet → Övervakning av inmatning och starta sedan om Dikto.</translation>
    </message>
    <message>
        <source>Update to macOS 10.15 or later, whose ApplicationServices framework (Quartz) provides the Input Monitoring calls.</source>
        <translation>Uppdatera till macOS 10.15 eller senare, vars ramverk ApplicationServices (Quartz) har anropen för Övervakning av inmatning.</translation>
    </message>
    <message>
        <source>macOS-only backend</source>
        <translation>metod som bara finns på macOS</translation>
    </message>
    <message>
        <source>Use one key with modifiers, for example cmd+shift+d.</source>
        <translation>Använd en tangent med modifierare, till exempel cmd+shift+d.</translation>
    </message>
    <message>
        <source>Quartz lacks Input Monitoring support</source>
        <translation>Quartz saknar stöd för Övervakning av inmatning</translation>
    </message>
    <message>
        <source>Input Monitoring permission is not granted</source>
        <translation>behörighet för Övervakning av inmatning har inte getts</translation>
    </message>
    <message>
        <source>Quartz listen-only event tap</source>
        <translation>Quartz-händelseavlyssning (bara lyssning)</translation>
    </message>
    <message>
        <source>Quartz cannot request Input Monitoring access</source>
        <translation>Quartz kan inte begära Övervakning av inmatning</translation>
    </message>
    <message>
        <source>Quartz event tap did not start</source>
        <translation>Quartz-händelseavlyssningen startade inte</translation>
    </message>
    <message>
        <source>macOS (Quartz)</source>
        <translation>macOS (Quartz)</translation>
    </message>
    <message>
        <source>Choose another shortcut if another application already uses Ctrl+Alt+D.</source>
        <translation>Välj ett annat kortkommando om ett annat program redan använder Ctrl+Alt+D.</translation>
    </message>
    <message>
        <source>Windows-only backend</source>
        <translation>metod som bara finns på Windows</translation>
    </message>
    <message>
        <source>Use modifiers plus one key, for example Ctrl+Alt+D.</source>
        <translation>Använd modifierare och en tangent, till exempel Ctrl+Alt+D.</translation>
    </message>
    <message>
        <source>Windows (RegisterHotKey)</source>
        <translation>Windows (RegisterHotKey)</translation>
    </message>
    <message>
        <source>last injection failed</source>
        <translation>senaste inskrivningen misslyckades</translation>
    </message>
    <message>
        <source>macOS default — transcript is copied for Command+V</source>
        <translation>standard på macOS — texten kopieras för Kommando+V</translation>
    </message>
    <message>
        <source>fallback — text is copied, you paste</source>
        <translation>reserv — texten kopieras och du klistrar in</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Urklipp</translation>
    </message>
    <message>
        <source>IBus is not installed</source>
        <translation>IBus är inte installerat</translation>
    </message>
    <message>
        <source>Install the ibus package.</source>
        <translation>Installera paketet ibus.</translation>
    </message>
    <message>
        <source>Dikto&apos;s IBus engine is not implemented yet (arrives with the VM bring-up)</source>
        <translation>Diktos IBus-motor finns inte än (kommer med uppsättningen av den virtuella maskinen)</translation>
    </message>
    <message>
        <source>KDE: System Settings → Virtual Keyboard → &quot;IBus Wayland&quot; once available.</source>
        <translation>KDE: Systeminställningar → Virtuellt tangentbord → &quot;IBus Wayland&quot; när den finns.</translation>
    </message>
    <message>
        <source>X11 session (xdotool types there)</source>
        <translation>X11-session (där skriver xdotool)</translation>
    </message>
    <message>
        <source>not a Wayland session</source>
        <translation>inte en Wayland-session</translation>
    </message>
    <message>
        <source>keyboard session open</source>
        <translation>tangentbordssessionen är öppen</translation>
    </message>
    <message>
        <source>the desktop portal offers no RemoteDesktop interface</source>
        <translation>skrivbordsportalen har inget RemoteDesktop-gränssnitt</translation>
    </message>
    <message>
        <source>the desktop closed the keyboard session</source>
        <translation>skrivbordet stängde tangentbordssessionen</translation>
    </message>
    <message>
        <source>Allow Dikto to control the keyboard when the desktop asks, or use the clipboard</source>
        <translation>Låt Dikto styra tangentbordet när skrivbordet frågar, eller använd urklipp</translation>
    </message>
    <message>
        <source>Desktop portal (RemoteDesktop)</source>
        <translation>Skrivbordsportal (RemoteDesktop)</translation>
    </message>
    <message>
        <source>wtype is not installed</source>
        <translation>wtype är inte installerat</translation>
    </message>
    <message>
        <source>Install the wtype package.</source>
        <translation>Installera paketet wtype.</translation>
    </message>
    <message>
        <source>works on wlroots compositors only (not KWin/Mutter)</source>
        <translation>fungerar bara med wlroots-baserade fönsterhanterare (inte KWin/Mutter)</translation>
    </message>
    <message>
        <source>Wayland session (xdotool is X11-only)</source>
        <translation>Wayland-session (xdotool fungerar bara i X11)</translation>
    </message>
    <message>
        <source>no X11 display</source>
        <translation>ingen X11-skärm</translation>
    </message>
    <message>
        <source>xdotool is not installed</source>
        <translation>xdotool är inte installerat</translation>
    </message>
    <message>
        <source>Install the xdotool package.</source>
        <translation>Installera paketet xdotool.</translation>
    </message>
    <message>
        <source>X11 session</source>
        <translation>X11-session</translation>
    </message>
    <message>
        <source>ydotool is not installed</source>
        <translation>ydotool är inte installerat</translation>
    </message>
    <message>
        <source>Install the ydotool package.</source>
        <translation>Installera paketet ydotool.</translation>
    </message>
    <message>
        <source>ydotoold is not running</source>
        <translation>ydotoold körs inte</translation>
    </message>
    <message>
        <source>ydotoold socket present</source>
        <translation>ydotoold-uttaget finns</translation>
    </message>
    <message>
        <source>Allow Dikto in System Settings → Privacy &amp; Security → Accessibility, then re-check.</source>
        <translation>Tillåt Dikto i Systeminställningar → Integritet och säkerhet → Hjälpmedel och kontrollera sedan igen.</translation>
    </message>
    <message>
        <source>Quartz cannot check Accessibility</source>
        <translation>Quartz kan inte kontrollera Hjälpmedel</translation>
    </message>
    <message>
        <source>Accessibility permission is not granted</source>
        <translation>behörighet för Hjälpmedel har inte getts</translation>
    </message>
    <message>
        <source>Accessibility event posting is available</source>
        <translation>händelser kan skickas via Hjälpmedel</translation>
    </message>
    <message>
        <source>Quartz cannot request Accessibility</source>
        <translation>Quartz kan inte begära Hjälpmedel</translation>
    </message>
    <message>
        <source>macOS Accessibility paste</source>
        <translation>inklistring via Hjälpmedel i macOS</translation>
    </message>
    <message>
        <source>captures foreground window then sends Ctrl+V</source>
        <translation>fångar fönstret i förgrunden och skickar sedan Ctrl+V</translation>
    </message>
    <message>
        <source>Windows foreground Ctrl+V</source>
        <translation>Ctrl+V i förgrundsfönstret i Windows</translation>
    </message>
    <message>
        <source>not probed yet</source>
        <translation>inte kontrollerad än</translation>
    </message>
    <message>
        <source>Enable it: systemctl --user enable --now ydotool.service (or start ydotoold manually).</source>
        <translation>Aktivera den: systemctl --user enable --now ydotool.service (eller starta ydotoold manuellt).</translation>
    </message>
    <message>
        <source>waiting for the desktop to make the session</source>
        <translation>väntar på att skrivbordet ska skapa sessionen</translation>
    </message>
    <message>
        <source>waiting for the desktop to bind the shortcuts</source>
        <translation>väntar på att skrivbordet ska koppla kortkommandona</translation>
    </message>
</context>
<context>
    <name>BackendStatusList</name>
    <message>
        <source>In use</source>
        <translation>Används</translation>
    </message>
    <message>
        <source>Not needed</source>
        <translation>Behövs inte</translation>
    </message>
</context>
<context>
    <name>ChoiceBox</name>
    <message>
        <source>%1 (not available yet)</source>
        <translation>%1 (inte tillgänglig än)</translation>
    </message>
</context>
<context>
    <name>CloudProvidersController</name>
    <message>
        <source>No API key stored</source>
        <translation>Ingen API-nyckel sparad</translation>
    </message>
    <message>
        <source>proofreading</source>
        <translation>korrekturläsning</translation>
    </message>
    <message>
        <source>The key could not be stored in the keyring.</source>
        <translation>Nyckeln kunde inte sparas i nyckelringen.</translation>
    </message>
    <message>
        <source>Unlock the keyring (GNOME Keyring or KDE Wallet) and save the key again.</source>
        <translation>Lås upp nyckelringen (GNOME Keyring eller KDE Wallet) och spara nyckeln igen.</translation>
    </message>
</context>
<context>
    <name>CloudProvidersPage</name>
    <message>
        <source>Cloud providers</source>
        <translation>Molntjänster</translation>
    </message>
    <message>
        <source>Local recognition stays the default: nothing is sent to a cloud service until you choose one as the speech recognition engine in Settings. API keys are stored in the system keyring, never in the settings file.</source>
        <translation>Lokal taligenkänning är fortfarande standard: ingenting skickas till en molntjänst förrän du väljer en som motor för taligenkänning under Inställningar. API-nycklar sparas i systemets nyckelring, aldrig i inställningsfilen.</translation>
    </message>
    <message>
        <source>System keyring: %1</source>
        <translation>Systemets nyckelring: %1</translation>
    </message>
    <message>
        <source>No system keyring: %1</source>
        <translation>Ingen nyckelring i systemet: %1</translation>
    </message>
    <message>
        <source>Install and unlock a Secret Service keyring (for example GNOME Keyring or KWallet), then restart Dikto.</source>
        <translation>Installera och lås upp en nyckelring som stöder Secret Service (till exempel GNOME Keyring eller KWallet) och starta sedan om Dikto.</translation>
    </message>
    <message>
        <source>Remove the %1 key?</source>
        <translation>Ta bort nyckeln för %1?</translation>
    </message>
    <message>
        <source>The key is deleted from the system keyring. Dikto cannot use %1 until you add a key again.</source>
        <translation>Nyckeln tas bort från systemets nyckelring. Dikto kan inte använda %1 förrän du lägger till en nyckel igen.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Behåll</translation>
    </message>
</context>
<context>
    <name>CloudSTTEngine</name>
    <message>
        <source>Install libcurl (the curl library package).</source>
        <translation>Installera libcurl (paketet med curl-biblioteket).</translation>
    </message>
    <message>
        <source>recording is %1 MB — over the %2 MB upload limit</source>
        <translation>inspelningen är %1 MB — över gränsen för uppladdning på %2 MB</translation>
    </message>
    <message>
        <source>Dictate shorter takes, or use a local model.</source>
        <translation>Diktera kortare stycken eller använd en lokal modell.</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>okänt fel</translation>
    </message>
    <message>
        <source>%1: request kept failing (%2)</source>
        <translation>%1: begäran misslyckades gång på gång (%2)</translation>
    </message>
    <message>
        <source>Check your network connection and the provider status page.</source>
        <translation>Kontrollera nätverksanslutningen och tjänstens statussida.</translation>
    </message>
    <message>
        <source>%1: the answer is not JSON (%2)</source>
        <translation>%1: svaret är inte JSON (%2)</translation>
    </message>
    <message>
        <source>%1: the service redirected the request (HTTP %2), and redirects are not followed</source>
        <translation>%1: tjänsten omdirigerade begäran (HTTP %2), och omdirigeringar följs inte</translation>
    </message>
    <message>
        <source>%1: authentication failed (HTTP %2)</source>
        <translation>%1: autentiseringen misslyckades (HTTP %2)</translation>
    </message>
    <message>
        <source>Check the API key under Cloud providers.</source>
        <translation>Kontrollera API-nyckeln under Molntjänster.</translation>
    </message>
    <message>
        <source>%1: the API key contains a line break or another control character</source>
        <translation>%1: API-nyckeln innehåller en radbrytning eller ett annat styrtecken</translation>
    </message>
    <message>
        <source>Enter the key again under Cloud providers.</source>
        <translation>Ange nyckeln igen under Molntjänster.</translation>
    </message>
</context>
<context>
    <name>ConfirmDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
</context>
<context>
    <name>DictationPage</name>
    <message>
        <source>Ready</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Waiting for your shortcut.</source>
        <translation>Väntar på ditt kortkommando.</translation>
    </message>
    <message>
        <source>Listening…</source>
        <translation>Lyssnar…</translation>
    </message>
    <message>
        <source>Speak now. Stop to transcribe.</source>
        <translation>Tala nu. Stoppa för att transkribera.</translation>
    </message>
    <message>
        <source>Transcribing…</source>
        <translation>Transkriberar…</translation>
    </message>
    <message>
        <source>Turning your speech into text.</source>
        <translation>Gör om ditt tal till text.</translation>
    </message>
    <message>
        <source>Something went wrong</source>
        <translation>Något gick fel</translation>
    </message>
    <message>
        <source>The last dictation failed.</source>
        <translation>Den senaste dikteringen misslyckades.</translation>
    </message>
    <message>
        <source>Dictation</source>
        <translation>Diktering</translation>
    </message>
    <message>
        <source>Model: %1</source>
        <translation>Modell: %1</translation>
    </message>
    <message>
        <source>No speech model installed yet — &lt;a href=&quot;models&quot;&gt;get one&lt;/a&gt;</source>
        <translation>Ingen talmodell installerad än — &lt;a href=&quot;models&quot;&gt;hämta en&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stoppa</translation>
    </message>
    <message>
        <source>Start dictation</source>
        <translation>Starta diktering</translation>
    </message>
    <message>
        <source>Transcripts</source>
        <translation>Transkriberingar</translation>
    </message>
    <message>
        <source>Copy all</source>
        <translation>Kopiera allt</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Rensa</translation>
    </message>
    <message>
        <source>What you dictate into this window appears here.</source>
        <translation>Det du dikterar i det här fönstret visas här.</translation>
    </message>
    <message>
        <source>Dictate from any application</source>
        <translation>Diktera från vilket program som helst</translation>
    </message>
    <message>
        <source>Bind a keyboard shortcut in your desktop&apos;s settings to the command below. Press it once to start listening and again to stop; the text goes to the window you were working in.</source>
        <translation>Koppla ett kortkommando till kommandot nedan i skrivbordets inställningar. Tryck en gång för att börja lyssna och en gång till för att stoppa; texten hamnar i fönstret du arbetade i.</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>Check that dikto hears you and choose the microphone to dictate with.</source>
        <translation>Kontrollera att Dikto hör dig och välj vilken mikrofon du dikterar med.</translation>
    </message>
    <message>
        <source>Test microphone…</source>
        <translation>Testa mikrofonen…</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiera</translation>
    </message>
    <message>
        <source>Run the setup guide</source>
        <translation>Kör installationsguiden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Ends the recording or transcription without text (Esc)</source>
        <translation>Avslutar inspelningen eller transkriberingen utan text (Esc)</translation>
    </message>
    <message>
        <source>Also available: dikto --start, dikto --stop, dikto --cancel and dikto --settings.</source>
        <translation>Finns också: dikto --start, dikto --stop, dikto --cancel och dikto --settings.</translation>
    </message>
    <message>
        <source>Dictations waiting to be transcribed, in the order spoken: %1</source>
        <translation>Dikteringar som väntar på att transkriberas, i den ordning de sades: %1</translation>
    </message>
</context>
<context>
    <name>DictationService</name>
    <message>
        <source>Transcription ready</source>
        <translation>Transkriberingen är klar</translation>
    </message>
    <message>
        <source>FFmpeg is required to import audio files.</source>
        <translation>FFmpeg behövs för att importera ljudfiler.</translation>
    </message>
    <message>
        <source>FFmpeg could not be started.</source>
        <translation>Det gick inte att starta FFmpeg.</translation>
    </message>
    <message>
        <source>Decoding the audio file was stopped.</source>
        <translation>Avkodningen av ljudfilen avbröts.</translation>
    </message>
    <message>
        <source>The audio file is longer than 4 hours, the longest that can be transcribed.</source>
        <translation>Ljudfilen är längre än 4 timmar, vilket är det längsta som kan transkriberas.</translation>
    </message>
    <message>
        <source>Could not decode the audio file.</source>
        <translation>Det gick inte att avkoda ljudfilen.</translation>
    </message>
    <message>
        <source>The audio file is too short to transcribe.</source>
        <translation>Ljudfilen är för kort för att transkriberas.</translation>
    </message>
    <message>
        <source>Pick an engine in the selector.</source>
        <translation>Välj en motor i listan.</translation>
    </message>
    <message>
        <source>no API key stored for %1</source>
        <translation>ingen API-nyckel sparad för %1</translation>
    </message>
    <message>
        <source>Add one under Cloud providers.</source>
        <translation>Lägg till en under Molntjänster.</translation>
    </message>
    <message>
        <source>No speech model installed</source>
        <translation>Ingen talmodell installerad</translation>
    </message>
    <message>
        <source>Install the PortAudio library (the libportaudio2 package on Debian and Ubuntu), then try again.</source>
        <translation>Installera biblioteket PortAudio (paketet libportaudio2 på Debian och Ubuntu) och försök sedan igen.</translation>
    </message>
    <message>
        <source>Choose another audio file.</source>
        <translation>Välj en annan ljudfil.</translation>
    </message>
    <message>
        <source>Dikto is busy</source>
        <translation>Dikto är upptaget</translation>
    </message>
    <message>
        <source>Stop the current recording or wait for transcription to finish.</source>
        <translation>Stoppa den pågående inspelningen eller vänta tills transkriberingen är klar.</translation>
    </message>
    <message>
        <source>Audio file not found</source>
        <translation>Ljudfilen hittades inte</translation>
    </message>
    <message>
        <source>Choose an existing audio file.</source>
        <translation>Välj en ljudfil som finns.</translation>
    </message>
    <message>
        <source>No recording available</source>
        <translation>Ingen inspelning finns</translation>
    </message>
    <message>
        <source>Record something first, then save the latest recording.</source>
        <translation>Spela in något först och spara sedan den senaste inspelningen.</translation>
    </message>
    <message>
        <source>Unsupported recording format</source>
        <translation>Inspelningsformatet stöds inte</translation>
    </message>
    <message>
        <source>Choose WAV or OGG.</source>
        <translation>Välj WAV eller OGG.</translation>
    </message>
    <message>
        <source>Choose a file name for the recording.</source>
        <translation>Välj ett filnamn för inspelningen.</translation>
    </message>
    <message>
        <source>Could not create the folder %1.</source>
        <translation>Det gick inte att skapa mappen %1.</translation>
    </message>
    <message>
        <source>Pick another location and try again.</source>
        <translation>Välj en annan plats och försök igen.</translation>
    </message>
    <message>
        <source>Recording saved</source>
        <translation>Inspelningen har sparats</translation>
    </message>
    <message>
        <source>Transcription failed.</source>
        <translation>Transkriberingen misslyckades.</translation>
    </message>
    <message>
        <source>FFmpeg failed to export OGG.</source>
        <translation>FFmpeg kunde inte exportera OGG.</translation>
    </message>
    <message>
        <source>No speech model is installed.</source>
        <translation>Ingen talmodell är installerad.</translation>
    </message>
    <message>
        <source>Download a model under Models.</source>
        <translation>Ladda ner en modell under Modeller.</translation>
    </message>
    <message>
        <source>Connect a microphone, or check the one chosen under Settings → Audio; “Test microphone…” on the Dictation page shows what Dikto hears.</source>
        <translation>Anslut en mikrofon, eller kontrollera den som är vald under Inställningar → Ljud; ”Testa mikrofonen…” på sidan Diktering visar vad Dikto hör.</translation>
    </message>
    <message>
        <source>No file name for the recording</source>
        <translation>Inspelningen saknar filnamn</translation>
    </message>
    <message>
        <source>Saving as Ogg Opus needs FFmpeg, which is not installed.</source>
        <translation>För att spara som Ogg Opus behövs FFmpeg, som inte är installerat.</translation>
    </message>
    <message>
        <source>Install the ffmpeg package, or choose WAV under Settings → Recordings → Recording format.</source>
        <translation>Installera paketet ffmpeg, eller välj WAV under Inställningar → Inspelningar → Inspelningsformat.</translation>
    </message>
    <message>
        <source>Free some disk space and try again.</source>
        <translation>Frigör lite diskutrymme och försök igen.</translation>
    </message>
    <message>
        <source>Download a model on the Models page, or run the setup guide from there.</source>
        <translation>Ladda ner en modell på sidan Modeller, eller kör installationsguiden därifrån.</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>svenska</translation>
    </message>
    <message>
        <source>English</source>
        <translation>engelska</translation>
    </message>
    <message>
        <source>several languages</source>
        <translation>flera språk</translation>
    </message>
    <message>
        <source>No installed model knows %1</source>
        <translation>Ingen installerad modell kan %1</translation>
    </message>
    <message>
        <source>Download a model for it on the Models page, or switch the dictation language.</source>
        <translation>Ladda ner en modell för det på sidan Modeller, eller byt dikteringsspråk.</translation>
    </message>
    <message>
        <source>The transcription of the recording from %1 (%2) failed: %3</source>
        <translation>Transkriberingen av inspelningen från %1 (%2) misslyckades: %3</translation>
    </message>
    <message>
        <source>A recording from %1 (%2) was not transcribed.</source>
        <translation>En inspelning från %1 (%2) transkriberades inte.</translation>
    </message>
    <message>
        <source>Open Dikto to transcribe, save or discard it.</source>
        <translation>Öppna Dikto för att transkribera, spara eller slänga den.</translation>
    </message>
    <message>
        <source>The recording holds no audio</source>
        <translation>Inspelningen innehåller inget ljud</translation>
    </message>
    <message>
        <source>Discard it.</source>
        <translation>Släng den.</translation>
    </message>
    <message>
        <source>No speech model for the language was installed</source>
        <translation>Ingen talmodell för språket var installerad</translation>
    </message>
</context>
<context>
    <name>DictationSettings</name>
    <message>
        <source>Dictation</source>
        <translation>Diktering</translation>
    </message>
    <message>
        <source>Dictation language</source>
        <translation>Dikteringsspråk</translation>
    </message>
    <message>
        <source>Force a transcription language</source>
        <translation>Tvinga ett transkriberingsspråk</translation>
    </message>
    <message>
        <source>A language code such as de, or auto to follow the dictation language.</source>
        <translation>En språkkod som de, eller auto för att följa dikteringsspråket.</translation>
    </message>
    <message>
        <source>Speech recognition</source>
        <translation>Taligenkänning</translation>
    </message>
    <message>
        <source>Local recognition keeps your voice on this computer. A cloud service needs its API key, which is kept in your system keyring.</source>
        <translation>Med lokal taligenkänning stannar din röst på den här datorn. En molntjänst behöver sin API-nyckel, som förvaras i systemets nyckelring.</translation>
    </message>
    <message>
        <source>Recognition runs on this computer, so your voice stays here.</source>
        <translation>Taligenkänningen körs på den här datorn, så din röst stannar här.</translation>
    </message>
    <message>
        <source>No API key stored — add one under Cloud providers.</source>
        <translation>Ingen API-nyckel sparad — lägg till en under Molntjänster.</translation>
    </message>
    <message>
        <source>Open Cloud providers</source>
        <translation>Öppna Molntjänster</translation>
    </message>
    <message>
        <source>Live preview</source>
        <translation>Förhandsvisning i realtid</translation>
    </message>
    <message>
        <source>Show the text while it is being transcribed.</source>
        <translation>Visa texten medan den transkriberas.</translation>
    </message>
    <message>
        <source>Compute device</source>
        <translation>Beräkningsenhet</translation>
    </message>
    <message>
        <source>Used by the local recognition.</source>
        <translation>Används av den lokala taligenkänningen.</translation>
    </message>
    <message>
        <source>Free the model&apos;s memory</source>
        <translation>Frigör modellens minne</translation>
    </message>
    <message>
        <source>Unloads the local speech model when you have not dictated for a while. The next dictation loads it again while you speak.</source>
        <translation>Laddar ur den lokala taligenkänningsmodellen när du inte har dikterat på en stund. Nästa diktering laddar den igen medan du talar.</translation>
    </message>
</context>
<context>
    <name>DiktoShell</name>
    <message>
        <source>Text from the last session</source>
        <translation>Text från förra sessionen</translation>
    </message>
    <message>
        <source>Dikto quit before it was delivered; it is in the editor on the Dictation page.</source>
        <translation>Dikto avslutades innan den levererades; den finns i redigeraren på sidan Diktering.</translation>
    </message>
</context>
<context>
    <name>DownloadFailure</name>
    <message>
        <source>The server did not hand out the model (HTTP %1).</source>
        <translation>Servern lämnade inte ut modellen (HTTP %1).</translation>
    </message>
    <message>
        <source>Try again later. If it keeps failing, the model&apos;s address may have changed.</source>
        <translation>Försök igen senare. Om det fortsätter att misslyckas kan modellens adress ha ändrats.</translation>
    </message>
    <message>
        <source>The downloaded file was damaged and has been deleted.</source>
        <translation>Den nedladdade filen var skadad och har tagits bort.</translation>
    </message>
    <message>
        <source>Try again.</source>
        <translation>Försök igen.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Disken är full.</translation>
    </message>
    <message>
        <source>Free some disk space and try again.</source>
        <translation>Frigör lite diskutrymme och försök igen.</translation>
    </message>
    <message>
        <source>The model could not be saved on this computer.</source>
        <translation>Modellen kunde inte sparas på den här datorn.</translation>
    </message>
    <message>
        <source>Check that your home folder is writable and has free space, then try again.</source>
        <translation>Kontrollera att din hemmapp är skrivbar och har ledigt utrymme, och försök sedan igen.</translation>
    </message>
    <message>
        <source>The download server could not be reached.</source>
        <translation>Det gick inte att nå nedladdningsservern.</translation>
    </message>
    <message>
        <source>Check your internet connection and try again.</source>
        <translation>Kontrollera din internetanslutning och försök igen.</translation>
    </message>
    <message>
        <source>The download failed.</source>
        <translation>Nedladdningen misslyckades.</translation>
    </message>
</context>
<context>
    <name>ExternalNvidiaEngine</name>
    <message>
        <source>%1 runtime is not installed</source>
        <translation>%1-miljön är inte installerad</translation>
    </message>
    <message>
        <source>cannot create a temporary folder: %1</source>
        <translation>kan inte skapa en tillfällig mapp: %1</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>kan inte skriva %1: %2</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 misslyckades</translation>
    </message>
    <message>
        <source>Check the NVIDIA runtime setup.</source>
        <translation>Kontrollera installationen av NVIDIA-miljön.</translation>
    </message>
    <message>
        <source>%1 returned invalid output</source>
        <translation>%1 gav ogiltiga utdata</translation>
    </message>
    <message>
        <source>%1 timed out</source>
        <translation>%1 tog för lång tid</translation>
    </message>
    <message>
        <source>%1 was stopped</source>
        <translation>%1 stoppades</translation>
    </message>
    <message>
        <source>%1 wrote error messages without end and was stopped</source>
        <translation>%1 skrev felmeddelanden utan slut och stoppades</translation>
    </message>
    <message>
        <source>Its last message was: %1
Check the runtime&apos;s set-up on the Models page.</source>
        <translation>Dess sista meddelande var: %1
Kontrollera körmiljöns installation på sidan Modeller.</translation>
    </message>
</context>
<context>
    <name>FasterWhisperEngine</name>
    <message>
        <source>faster-whisper failed to load: %1</source>
        <translation>faster-whisper kunde inte läsas in: %1</translation>
    </message>
    <message>
        <source>Re-download the model from the Models page.</source>
        <translation>Ladda ner modellen igen från sidan Modeller.</translation>
    </message>
    <message>
        <source>faster-whisper returned invalid output</source>
        <translation>faster-whisper gav ogiltiga utdata</translation>
    </message>
    <message>
        <source>faster-whisper stopped unexpectedly</source>
        <translation>faster-whisper stoppade oväntat</translation>
    </message>
    <message>
        <source>Try again; the model is loaded afresh.</source>
        <translation>Försök igen; modellen läses in på nytt.</translation>
    </message>
    <message>
        <source>CT2 model directory incomplete: %1</source>
        <translation>CT2-modellens mapp är ofullständig: %1</translation>
    </message>
    <message>
        <source>Download the model from the Models page first.</source>
        <translation>Ladda först ner modellen från sidan Modeller.</translation>
    </message>
    <message>
        <source>faster-whisper is not installed: no faster-whisper runtime in %1</source>
        <translation>faster-whisper är inte installerat: ingen faster-whisper-miljö i %1</translation>
    </message>
    <message>
        <source>the worker ended</source>
        <translation>arbetsprocessen avslutades</translation>
    </message>
    <message>
        <source>faster-whisper failed: %1</source>
        <translation>faster-whisper misslyckades: %1</translation>
    </message>
    <message>
        <source>Try again, or choose another model.</source>
        <translation>Försök igen eller välj en annan modell.</translation>
    </message>
    <message>
        <source>Set up Dikto&apos;s optional faster-whisper runtime: run %1 in a terminal (the Models page shows it too).</source>
        <translation>Installera Diktos valfria faster-whisper-miljö: kör %1 i en terminal (sidan Modeller visar kommandot också).</translation>
    </message>
</context>
<context>
    <name>FinalizationPipeline</name>
    <message>
        <source>Automatic proofreading was unavailable; delivered original text.</source>
        <translation>Automatisk korrekturläsning var inte tillgänglig; originaltexten levererades.</translation>
    </message>
    <message>
        <source>Automatic proofreading failed; delivered original text.</source>
        <translation>Automatisk korrekturläsning misslyckades; originaltexten levererades.</translation>
    </message>
    <message>
        <source>Automatic proofreading took longer than %1 s; delivered original text.</source>
        <translation>Automatisk korrekturläsning tog längre tid än %1 s; originaltexten levererades.</translation>
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>General</source>
        <translation>Allmänt</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>Gränssnittets språk</translation>
    </message>
    <message>
        <source>Takes effect at once.</source>
        <translation>Gäller direkt.</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Utseende</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Aviseringar</translation>
    </message>
    <message>
        <source>Tell me when a transcription is ready or something goes wrong while the window is in the background.</source>
        <translation>Säg till när en transkription är klar eller något går fel medan fönstret ligger i bakgrunden.</translation>
    </message>
    <message>
        <source>Start Dikto at login</source>
        <translation>Starta Dikto vid inloggning</translation>
    </message>
    <message>
        <source>Start in the tray when you log in, ready for the shortcut.</source>
        <translation>Startar i systembrickan när du loggar in, redo för kortkommandot.</translation>
    </message>
    <message>
        <source>Start in the background when you log in, ready for the shortcut.</source>
        <translation>Startar i bakgrunden när du loggar in, redo för kortkommandot.</translation>
    </message>
</context>
<context>
    <name>GpuStatus</name>
    <message>
        <source>nvidia-smi is not installed or not on PATH</source>
        <translation>nvidia-smi är inte installerat eller finns inte i PATH</translation>
    </message>
    <message>
        <source>whisper.cpp can use this GPU through Vulkan once it is built from source with GGML_VULKAN=1: in dikto&apos;s source tree run &apos;cmake -S . -B build -DGGML_VULKAN=1 &amp;&amp; cmake --build build --target dikto_whisper_runtime&apos; and install the new libwhisper.so.1.</source>
        <translation>whisper.cpp kan använda den här grafikprocessorn via Vulkan när det byggs från källkod med GGML_VULKAN=1: kör &apos;cmake -S . -B build -DGGML_VULKAN=1 &amp;&amp; cmake --build build --target dikto_whisper_runtime&apos; i Diktos källkodsträd och installera den nya libwhisper.so.1.</translation>
    </message>
    <message>
        <source>Vulkan-capable GPU detected</source>
        <translation>grafikprocessor med stöd för Vulkan hittades</translation>
    </message>
    <message>
        <source>no GPU acceleration detected — using CPU</source>
        <translation>ingen grafikacceleration hittades — processorn används</translation>
    </message>
    <message>
        <source>NVIDIA: install drivers + dikto&apos;s optional CUDA runtime (sudo dikto-gpu-setup install). AMD/Intel: </source>
        <translation>NVIDIA: installera drivrutiner och Diktos valfria CUDA-miljö (sudo dikto-gpu-setup install). AMD/Intel: </translation>
    </message>
</context>
<context>
    <name>HistoryController</name>
    <message>
        <source>Move or delete %1 and restart Dikto; a new, empty history is created.</source>
        <translation>Flytta eller ta bort %1 och starta om Dikto; en ny, tom historik skapas.</translation>
    </message>
    <message>
        <source>Make sure Dikto can write to the folder %1, then restart Dikto.</source>
        <translation>Se till att Dikto kan skriva i mappen %1 och starta sedan om Dikto.</translation>
    </message>
    <message>
        <source>History is unavailable: %1</source>
        <translation>Historiken är inte tillgänglig: %1</translation>
    </message>
    <message>
        <source>The history could not be read. Close other programs that may use it, then search again; the log names the cause.</source>
        <translation>Historiken kunde inte läsas. Stäng andra program som kan använda den och sök sedan igen; loggen anger orsaken.</translation>
    </message>
    <message>
        <source>The history could not store the latest dictation: its database is locked or cannot be written. The text waits in %1 and is added at the next dictation or start.</source>
        <translation>Historiken kunde inte spara den senaste dikteringen: databasen är låst eller går inte att skriva. Texten väntar i %1 och läggs till vid nästa diktering eller start.</translation>
    </message>
    <message>
        <source>The history could not store the latest dictation, nor keep it in %1. Copy its text from the Dictation page.</source>
        <translation>Historiken kunde inte spara den senaste dikteringen, och den kunde inte heller sparas i %1. Kopiera texten från sidan Diktering.</translation>
    </message>
</context>
<context>
    <name>HistoryPage</name>
    <message>
        <source>History</source>
        <translation>Historik</translation>
    </message>
    <message>
        <source>Finished dictations are kept on this computer only, for 1 day, and never sent anywhere.</source>
        <translation>Färdiga dikteringar sparas bara på den här datorn, i 1 dag, och skickas aldrig någonstans.</translation>
    </message>
    <message>
        <source>Finished dictations are kept on this computer only, for %1 days, and never sent anywhere.</source>
        <translation>Färdiga dikteringar sparas bara på den här datorn, i %1 dagar, och skickas aldrig någonstans.</translation>
    </message>
    <message>
        <source>History is off: new dictations are not kept. Dictations kept earlier stay until you delete them.</source>
        <translation>Historiken är avstängd: nya dikteringar sparas inte. Dikteringar som sparats tidigare finns kvar tills du tar bort dem.</translation>
    </message>
    <message>
        <source>Turn on</source>
        <translation>Slå på</translation>
    </message>
    <message>
        <source>Search dictations</source>
        <translation>Sök bland dikteringar</translation>
    </message>
    <message>
        <source>Delete all…</source>
        <translation>Ta bort alla…</translation>
    </message>
    <message>
        <source>No dictation matches “%1”.</source>
        <translation>Ingen diktering matchar ”%1”.</translation>
    </message>
    <message>
        <source>Your dictations appear here once you have dictated something.</source>
        <translation>Dina dikteringar visas här när du har dikterat något.</translation>
    </message>
    <message>
        <source>No dictations are kept.</source>
        <translation>Inga dikteringar sparas.</translation>
    </message>
    <message>
        <source>%1 UTC · %2</source>
        <translation>%1 UTC · %2</translation>
    </message>
    <message>
        <source>%1 UTC</source>
        <translation>%1 UTC</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopierat</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiera</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>Delete the whole history?</source>
        <translation>Ta bort hela historiken?</translation>
    </message>
    <message>
        <source>Every kept dictation is deleted from this computer. This cannot be undone.</source>
        <translation>Alla sparade dikteringar tas bort från den här datorn. Det går inte att ångra.</translation>
    </message>
    <message>
        <source>Delete all</source>
        <translation>Ta bort alla</translation>
    </message>
</context>
<context>
    <name>HistorySettings</name>
    <message>
        <source>History</source>
        <translation>Historik</translation>
    </message>
    <message>
        <source>Keeps your dictations on this computer, to find and copy them again.</source>
        <translation>Sparar dina dikteringar på den här datorn så att du kan hitta och kopiera dem igen.</translation>
    </message>
    <message>
        <source>Keep a history of dictations</source>
        <translation>Spara en historik över dikteringar</translation>
    </message>
    <message>
        <source>Stored on this computer only.</source>
        <translation>Sparas bara på den här datorn.</translation>
    </message>
    <message>
        <source>Keep history for</source>
        <translation>Spara historiken i</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 dag</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 dagar</translation>
    </message>
    <message>
        <source>Remember recent dictations</source>
        <translation>Kom ihåg de senaste dikteringarna</translation>
    </message>
    <message>
        <source>Kept in memory until Dikto quits, to copy them again.</source>
        <translation>Hålls i minnet tills Dikto avslutas, så att du kan kopiera dem igen.</translation>
    </message>
    <message>
        <source>How many to remember</source>
        <translation>Hur många som ska kommas ihåg</translation>
    </message>
</context>
<context>
    <name>Inject</name>
    <message>
        <source>Paste with Command+V.</source>
        <translation>Klistra in med Kommando+V.</translation>
    </message>
    <message>
        <source>Paste with Ctrl+V (Ctrl+Shift+V in terminals).</source>
        <translation>Klistra in med Ctrl+V (Ctrl+Skift+V i terminaler).</translation>
    </message>
    <message>
        <source>Text copied to clipboard</source>
        <translation>Texten har kopierats till urklipp</translation>
    </message>
    <message>
        <source>Typing stopped partway</source>
        <translation>Inskrivningen avbröts halvvägs</translation>
    </message>
    <message>
        <source>Part of the text may already be in the window. The whole text is on the clipboard — check before pasting.</source>
        <translation>En del av texten kan redan finnas i fönstret. Hela texten finns i urklipp — kontrollera innan du klistrar in.</translation>
    </message>
    <message>
        <source>Typing failed</source>
        <translation>Inskrivningen misslyckades</translation>
    </message>
    <message>
        <source>Command+V</source>
        <translation>Kommando+V</translation>
    </message>
    <message>
        <source>Paste with %1.</source>
        <translation>Klistra in med %1.</translation>
    </message>
    <message>
        <source>The text is on the clipboard instead. %1</source>
        <translation>Texten ligger i urklipp i stället. %1</translation>
    </message>
    <message>
        <source>Ctrl+Shift+V</source>
        <translation>Ctrl+Skift+V</translation>
    </message>
    <message>
        <source>Shift+Insert</source>
        <translation>Skift+Insert</translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation>Ctrl+V</translation>
    </message>
</context>
<context>
    <name>InlineMessage</name>
    <message>
        <source>Close</source>
        <translation>Stäng</translation>
    </message>
</context>
<context>
    <name>LanguageModelsCard</name>
    <message>
        <source>Swedish</source>
        <translation>Svenska</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Engelska</translation>
    </message>
    <message>
        <source>Several languages</source>
        <translation>Flera språk</translation>
    </message>
    <message>
        <source>Model for each language</source>
        <translation>Modell för varje språk</translation>
    </message>
    <message>
        <source>The dictation language you choose in the tray or in Settings decides which of these is used.</source>
        <translation>Dikteringsspråket du väljer i systembrickan eller under Inställningar avgör vilken av dessa som används.</translation>
    </message>
    <message>
        <source>No installed model knows this language. Download one below.</source>
        <translation>Ingen installerad modell kan det här språket. Ladda ner en nedan.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Dikto</source>
        <translation>Dikto</translation>
    </message>
    <message>
        <source>Dictation</source>
        <translation>Diktering</translation>
    </message>
    <message>
        <source>Models</source>
        <translation>Modeller</translation>
    </message>
    <message>
        <source>Cloud providers</source>
        <translation>Molntjänster</translation>
    </message>
    <message>
        <source>Text output</source>
        <translation>Textutmatning</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historik</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Inställningar</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Om</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Drop to transcribe into the editor</source>
        <translation>Släpp för att transkribera till redigeraren</translation>
    </message>
</context>
<context>
    <name>MicrophoneDialog</name>
    <message>
        <source>System default</source>
        <translation>Systemets standard</translation>
    </message>
    <message>
        <source>%1 (default)</source>
        <translation>%1 (standard)</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>Input device</source>
        <translation>Ingångsenhet</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Nivå</translation>
    </message>
    <message>
        <source>Speak to see the level move.</source>
        <translation>Tala så ser du nivån röra sig.</translation>
    </message>
    <message>
        <source>The test is not running.</source>
        <translation>Testet körs inte.</translation>
    </message>
    <message>
        <source>Stop test</source>
        <translation>Stoppa testet</translation>
    </message>
    <message>
        <source>Start test</source>
        <translation>Starta testet</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Stäng</translation>
    </message>
</context>
<context>
    <name>ModelRow</name>
    <message>
        <source>Waiting to start…</source>
        <translation>Väntar på att starta…</translation>
    </message>
    <message>
        <source>Preparing…</source>
        <translation>Förbereder…</translation>
    </message>
    <message>
        <source>Checking the download…</source>
        <translation>Kontrollerar nedladdningen…</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Startar…</translation>
    </message>
    <message>
        <source>%1 % — %2 of %3 MB</source>
        <translation>%1 % — %2 av %3 MB</translation>
    </message>
    <message>
        <source>Download canceled.</source>
        <translation>Nedladdningen avbröts.</translation>
    </message>
    <message>
        <source>Recommended</source>
        <translation>Rekommenderas</translation>
    </message>
    <message>
        <source>NVIDIA GPU</source>
        <translation>NVIDIA-grafikkort</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installerad</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Försök igen</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Ladda ner</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Licence: %1</source>
        <translation>Licens: %1</translation>
    </message>
</context>
<context>
    <name>ModelsController</name>
    <message>
        <source>NVIDIA acceleration ready: %1 via CTranslate2 (%2).</source>
        <translation>NVIDIA-acceleration redo: %1 via CTranslate2 (%2).</translation>
    </message>
    <message>
        <source>NVIDIA GPU detected: %1. The optional Dikto CUDA runtime is not ready yet.</source>
        <translation>NVIDIA-grafikkort hittat: %1. Diktos valfria CUDA-körmiljö är inte redo än.</translation>
    </message>
    <message>
        <source>NVIDIA GPU detected: %1</source>
        <translation>NVIDIA-grafikkort hittat: %1</translation>
    </message>
    <message>
        <source>Vulkan GPU detected — %1</source>
        <translation>Grafikkort med Vulkan hittat — %1</translation>
    </message>
    <message>
        <source>Choose a faster-whisper CT2 model below and leave the transcription device on Auto.</source>
        <translation>Välj en faster-whisper CT2-modell nedan och låt beräkningsenheten stå på Automatiskt.</translation>
    </message>
    <message>
        <source>The guided NVIDIA accelerator is available in the Linux Debian package.</source>
        <translation>Den guidade NVIDIA-accelerationen finns i Debian-paketet för Linux.</translation>
    </message>
    <message>
        <source>Install the NVIDIA driver through your Linux distribution first. Dikto never changes GPU drivers.</source>
        <translation>Installera först NVIDIA-drivrutinen via din Linuxdistribution. Dikto ändrar aldrig drivrutiner för grafikkort.</translation>
    </message>
    <message>
        <source>This model uses an optional local NVIDIA runtime. Install it under your user account with:

%1</source>
        <translation>Den här modellen använder en valfri lokal NVIDIA-körmiljö. Installera den under ditt användarkonto med:

%1</translation>
    </message>
    <message>
        <source>Install python3 (the python3-venv package on Debian and Ubuntu) to set up the faster-whisper runtime.</source>
        <translation>Installera python3 (paketet python3-venv på Debian och Ubuntu) för att installera faster-whisper-miljön.</translation>
    </message>
    <message>
        <source>Checking the graphics card and its drivers…</source>
        <translation>Kontrollerar grafikkortet och dess drivrutiner…</translation>
    </message>
    <message>
        <source>Copy the set-up command and run it in a terminal. It installs faster-whisper and its CUDA libraries, each checked against its pinned digest, only inside Dikto.</source>
        <translation>Kopiera installationskommandot och kör det i en terminal. Det installerar faster-whisper och dess CUDA-bibliotek, vart och ett kontrollerat mot sin fastlåsta kontrollsumma, bara inuti Dikto.</translation>
    </message>
    <message>
        <source>Nemotron needs the sherpa-onnx runtime (libsherpa-onnx-c-api.so), which the Dikto package and a build from source include, but it is missing from %1. Reinstall Dikto (sudo apt install --reinstall dikto), or build it from source again without -DDIKTO_WITH_NEMOTRON=OFF.</source>
        <translation>Nemotron behöver sherpa-onnx-miljön (libsherpa-onnx-c-api.so), som ingår i Dikto-paketet och i en byggning från källkod, men den saknas i %1. Installera om Dikto (sudo apt install --reinstall dikto), eller bygg från källkod igen utan -DDIKTO_WITH_NEMOTRON=OFF.</translation>
    </message>
</context>
<context>
    <name>ModelsPage</name>
    <message>
        <source>Swedish</source>
        <translation>Svenska</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Engelska</translation>
    </message>
    <message>
        <source>Many languages</source>
        <translation>Många språk</translation>
    </message>
    <message>
        <source>Models</source>
        <translation>Modeller</translation>
    </message>
    <message>
        <source>Speech models recognise what you say on this computer. Larger models are more accurate but need more memory and time. A downloaded model is used for every dictation language it covers that has no model yet.</source>
        <translation>Talmodeller känner igen vad du säger på den här datorn. Större modeller är mer träffsäkra men behöver mer minne och tid. En nedladdad modell används för varje dikteringsspråk den täcker som ännu saknar modell.</translation>
    </message>
    <message>
        <source>Remove %1?</source>
        <translation>Ta bort %1?</translation>
    </message>
    <message>
        <source>Its files are deleted from this computer. You can download it again later.</source>
        <translation>Dess filer tas bort från den här datorn. Du kan ladda ner den igen senare.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Behåll</translation>
    </message>
    <message>
        <source>Run the setup guide</source>
        <translation>Kör installationsguiden</translation>
    </message>
</context>
<context>
    <name>NativeAudioFileChooser</name>
    <message>
        <source>Audio files (%1)</source>
        <translation>Ljudfiler (%1)</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alla filer</translation>
    </message>
</context>
<context>
    <name>NemotronAsrEngine</name>
    <message>
        <source>sherpa-onnx is not installed: %1</source>
        <translation>sherpa-onnx är inte installerat: %1</translation>
    </message>
    <message>
        <source>Install the Dikto package that includes Nemotron support, or build Dikto from source with its optional Nemotron component.</source>
        <translation>Installera det Dikto-paket som har stöd för Nemotron, eller bygg Dikto från källkod med den valfria Nemotron-komponenten.</translation>
    </message>
    <message>
        <source>model files missing: %1</source>
        <translation>modellfiler saknas: %1</translation>
    </message>
    <message>
        <source>Re-download the model from the Models page.</source>
        <translation>Ladda ner modellen igen från sidan Modeller.</translation>
    </message>
    <message>
        <source>Nemotron could not load the model: %1</source>
        <translation>Nemotron kunde inte läsa in modellen: %1</translation>
    </message>
</context>
<context>
    <name>NotAvailableMarker</name>
    <message>
        <source>Not available yet</source>
        <translation>Inte tillgänglig än</translation>
    </message>
</context>
<context>
    <name>OllamaProofreader</name>
    <message>
        <source>Ollama unreachable: </source>
        <translation>Ollama går inte att nå: </translation>
    </message>
    <message>
        <source>Is Ollama running? Install from %1 and run `ollama pull %2`.</source>
        <translation>Körs Ollama? Installera från %1 och kör `ollama pull %2`.</translation>
    </message>
    <message>
        <source>%1: running, but %2 is not pulled — run `ollama pull %2`</source>
        <translation>%1: körs, men %2 är inte hämtad — kör `ollama pull %2`</translation>
    </message>
    <message>
        <source>The server on local port %1 belongs to another user of this computer (user ID %2); nothing was sent to it.</source>
        <translation>Servern på den lokala porten %1 tillhör en annan användare på den här datorn (användar-ID %2); inget skickades dit.</translation>
    </message>
    <message>
        <source>Start Ollama under your own account, or ask the other user to stop theirs.</source>
        <translation>Starta Ollama under ditt eget konto, eller be den andra användaren stoppa sin.</translation>
    </message>
</context>
<context>
    <name>OnboardingGuide</name>
    <message>
        <source>Welcome to Dikto</source>
        <translation>Välkommen till Dikto</translation>
    </message>
    <message>
        <source>Step %1 of %2</source>
        <translation>Steg %1 av %2</translation>
    </message>
    <message>
        <source>Dikto turns what you say into text in any application. Setting it up takes a minute.</source>
        <translation>Dikto gör om det du säger till text i vilket program som helst. Det tar en minut att komma igång.</translation>
    </message>
    <message>
        <source>Language of the interface</source>
        <translation>Gränssnittets språk</translation>
    </message>
    <message>
        <source>Same as the system</source>
        <translation>Samma som systemet</translation>
    </message>
    <message>
        <source>Dikto recognises speech on this computer, so your voice stays here. It needs one speech model for that.</source>
        <translation>Dikto känner igen tal på den här datorn, så din röst stannar här. Till det behövs en talmodell.</translation>
    </message>
    <message>
        <source>Recommended for this computer</source>
        <translation>Rekommenderas för den här datorn</translation>
    </message>
    <message>
        <source>%1 MB download · chosen for %2 GB of memory</source>
        <translation>%1 MB att ladda ner · vald för %2 GB minne</translation>
    </message>
    <message>
        <source>Already installed</source>
        <translation>Redan installerad</translation>
    </message>
    <message>
        <source>No model could be chosen for this computer. You can pick one on the Models page after the guide.</source>
        <translation>Ingen modell kunde väljas för den här datorn. Du kan välja en på sidan Modeller efter guiden.</translation>
    </message>
    <message>
        <source>All set</source>
        <translation>Allt är klart</translation>
    </message>
    <message>
        <source>The download failed</source>
        <translation>Nedladdningen misslyckades</translation>
    </message>
    <message>
        <source>The download was canceled</source>
        <translation>Nedladdningen avbröts</translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation>Laddar ner %1</translation>
    </message>
    <message>
        <source>The model is installed. Start dictating from the Dictation page, the tray icon or your shortcut.</source>
        <translation>Modellen är installerad. Börja diktera från sidan Diktering, ikonen i systembrickan eller ditt kortkommando.</translation>
    </message>
    <message>
        <source>You can download a speech model on the Models page at any time.</source>
        <translation>Du kan när som helst ladda ner en talmodell på sidan Modeller.</translation>
    </message>
    <message>
        <source>Nothing was kept. You can try again now or later on the Models page.</source>
        <translation>Ingenting sparades. Du kan försöka igen nu eller senare på sidan Modeller.</translation>
    </message>
    <message>
        <source>Set up later</source>
        <translation>Ställ in senare</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Tillbaka</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Fortsätt</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Ladda ner</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Avbryt</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Försök igen</translation>
    </message>
    <message>
        <source>Start using Dikto</source>
        <translation>Börja använda Dikto</translation>
    </message>
    <message>
        <source>The model is installed. Start dictating from the Dictation page or your shortcut.</source>
        <translation>Modellen är installerad. Börja diktera från sidan Diktering eller med ditt kortkommando.</translation>
    </message>
    <message>
        <source>This also sets the language you dictate in. You can change it at any time under Settings.</source>
        <translation>Det här väljer också språket du dikterar på. Du kan ändra det när som helst under Inställningar.</translation>
    </message>
    <message>
        <source>You will dictate in %1.</source>
        <translation>Du kommer att diktera på %1.</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>svenska</translation>
    </message>
    <message>
        <source>English</source>
        <translation>engelska</translation>
    </message>
    <message>
        <source>any of the model&apos;s languages, recognised as you speak</source>
        <translation>vilket som helst av modellens språk, som känns igen medan du talar</translation>
    </message>
</context>
<context>
    <name>OutputPage</name>
    <message>
        <source>Text output</source>
        <translation>Textutmatning</translation>
    </message>
    <message>
        <source>Check again</source>
        <translation>Kontrollera igen</translation>
    </message>
    <message>
        <source>Dikto types your text with the first method that works on this desktop, trying them from the top. If none can type, the text is copied to the clipboard and you are told, so nothing you dictate is lost.</source>
        <translation>Dikto skriver in din text med den första metoden som fungerar på det här skrivbordet och provar dem uppifrån. Om ingen kan skriva kopieras texten till urklipp och du får veta det, så att inget du dikterar går förlorat.</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>Hjälpmedel</translation>
    </message>
    <message>
        <source>Lets Dikto paste with Command+V into the application you dictated for.</source>
        <translation>Låter Dikto klistra in med Kommando+V i programmet du dikterade till.</translation>
    </message>
    <message>
        <source>Dikto types your text with the method marked in use. The others are not needed on this desktop.</source>
        <translation>Dikto skriver din text med metoden som är markerad som använd. De andra behövs inte på det här skrivbordet.</translation>
    </message>
</context>
<context>
    <name>OutputSettings</name>
    <message>
        <source>Output</source>
        <translation>Utmatning</translation>
    </message>
    <message>
        <source>Deliver the text</source>
        <translation>Leverera texten</translation>
    </message>
    <message>
        <source>Always copy to the clipboard</source>
        <translation>Kopiera alltid till urklipp</translation>
    </message>
    <message>
        <source>Paste automatically</source>
        <translation>Klistra in automatiskt</translation>
    </message>
    <message>
        <source>Paste into the active application with a simulated keystroke.</source>
        <translation>Klistra in i det aktiva programmet med ett simulerat tangenttryck.</translation>
    </message>
    <message>
        <source>Paste key</source>
        <translation>Tangenter för att klistra in</translation>
    </message>
    <message>
        <source>The keys Dikto presses when it pastes a long text, and names when the text waits on the clipboard. Automatic presses Ctrl+Shift+V in terminal windows on X11 and Ctrl+V elsewhere.</source>
        <translation>Tangenterna som Dikto trycker när en lång text klistras in, och som nämns när texten väntar i urklipp. Automatiskt trycker Ctrl+Skift+V i terminalfönster på X11 och Ctrl+V i övriga fönster.</translation>
    </message>
</context>
<context>
    <name>PermissionRow</name>
    <message>
        <source>Allowed</source>
        <translation>Tillåten</translation>
    </message>
    <message>
        <source>Not allowed</source>
        <translation>Inte tillåten</translation>
    </message>
    <message>
        <source>Allow…</source>
        <translation>Tillåt…</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>Öppna Systeminställningar</translation>
    </message>
</context>
<context>
    <name>PortalHotkeyBackend</name>
    <message>
        <source>Toggle dictation</source>
        <translation>Starta eller stoppa diktering</translation>
    </message>
    <message>
        <source>Push to talk</source>
        <translation>Tryck för att tala</translation>
    </message>
</context>
<context>
    <name>ProofreadController</name>
    <message>
        <source>proofreading failed</source>
        <translation>korrekturläsningen misslyckades</translation>
    </message>
    <message>
        <source>no API key stored for %1</source>
        <translation>ingen API-nyckel sparad för %1</translation>
    </message>
    <message>
        <source>Add one under Cloud providers.</source>
        <translation>Lägg till en under Molntjänster.</translation>
    </message>
</context>
<context>
    <name>ProofreadPanel</name>
    <message>
        <source>Light</source>
        <translation>Lätt</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Rewrite</source>
        <translation>Skriv om</translation>
    </message>
    <message>
        <source>Proofread with</source>
        <translation>Korrekturläs med</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Privat</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Moln</translation>
    </message>
    <message>
        <source>The text stays on this computer.</source>
        <translation>Texten stannar på den här datorn.</translation>
    </message>
    <message>
        <source>The text is sent to %1.</source>
        <translation>Texten skickas till %1.</translation>
    </message>
    <message>
        <source>Proofread</source>
        <translation>Korrekturläs</translation>
    </message>
    <message>
        <source>Suggested changes</source>
        <translation>Föreslagna ändringar</translation>
    </message>
    <message>
        <source>Proofreading…</source>
        <translation>Korrekturläser…</translation>
    </message>
    <message>
        <source>Waiting for the answer…</source>
        <translation>Väntar på svar…</translation>
    </message>
    <message>
        <source>The service answered with no text.</source>
        <translation>Tjänsten svarade utan text.</translation>
    </message>
    <message>
        <source>No changes suggested.</source>
        <translation>Inga ändringar föreslogs.</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Avvisa</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Godkänn</translation>
    </message>
    <message>
        <source>Proofreading failed: %1</source>
        <translation>Korrekturläsningen misslyckades: %1</translation>
    </message>
</context>
<context>
    <name>ProofreadProvider</name>
    <message>
        <source>: empty response</source>
        <translation>: tomt svar</translation>
    </message>
    <message>
        <source>Reinstall Dikto and try again.</source>
        <translation>Installera om Dikto och försök igen.</translation>
    </message>
    <message>
        <source>Bundled proofreading prompts are unavailable.</source>
        <translation>De medföljande instruktionerna för korrekturläsning är inte tillgängliga.</translation>
    </message>
    <message>
        <source>Bundled proofreading prompts are invalid.</source>
        <translation>De medföljande instruktionerna för korrekturläsning är ogiltiga.</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>okänt fel</translation>
    </message>
    <message>
        <source>%1: authentication failed (HTTP %2)</source>
        <translation>%1: autentiseringen misslyckades (HTTP %2)</translation>
    </message>
    <message>
        <source>Check the API key under Cloud providers.</source>
        <translation>Kontrollera API-nyckeln under Molntjänster.</translation>
    </message>
    <message>
        <source>: the answer reached its length limit</source>
        <translation>: svaret nådde sin längdgräns</translation>
    </message>
    <message>
        <source>Proofreading stopped early; the original text was used.</source>
        <translation>Korrekturläsningen avbröts i förtid; originaltexten användes.</translation>
    </message>
</context>
<context>
    <name>ProofreadProviders</name>
    <message>
        <source>Ollama (local)</source>
        <translation>Ollama (lokalt)</translation>
    </message>
</context>
<context>
    <name>ProofreadingSettings</name>
    <message>
        <source>Proofreading</source>
        <translation>Korrekturläsning</translation>
    </message>
    <message>
        <source>Corrects each dictation with a language model before it is delivered.</source>
        <translation>Rättar varje diktering med en språkmodell innan den levereras.</translation>
    </message>
    <message>
        <source>Proofread every dictation</source>
        <translation>Korrekturläs varje diktering</translation>
    </message>
    <message>
        <source>How much to change</source>
        <translation>Hur mycket som ska ändras</translation>
    </message>
    <message>
        <source>Proofreading service</source>
        <translation>Tjänst för korrekturläsning</translation>
    </message>
    <message>
        <source>Cloud proofreading model</source>
        <translation>Molnmodell för korrekturläsning</translation>
    </message>
    <message>
        <source>Leave empty for the service&apos;s default.</source>
        <translation>Lämna tomt för tjänstens standard.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Local proofreading model</source>
        <translation>Lokal modell för korrekturläsning</translation>
    </message>
    <message>
        <source>An Ollama model name; leave empty for the default.</source>
        <translation>Namnet på en Ollama-modell; lämna tomt för standardmodellen.</translation>
    </message>
    <message>
        <source>Your own proofreading instructions</source>
        <translation>Egna instruktioner för korrekturläsning</translation>
    </message>
    <message>
        <source>Use built-in</source>
        <translation>Använd inbyggda</translation>
    </message>
    <message>
        <source>When filled in, used instead of the built-in instructions for every level, by hand and automatic.</source>
        <translation>När de är ifyllda används de i stället för de inbyggda instruktionerna på alla nivåer, både manuellt och automatiskt.</translation>
    </message>
    <message>
        <source>For example: Keep my dialect words as they are.</source>
        <translation>Till exempel: Behåll mina dialektord som de är.</translation>
    </message>
    <message>
        <source>Built-in instructions: %1</source>
        <translation>Inbyggda instruktioner: %1</translation>
    </message>
    <message>
        <source>Corrects the text with a language model before it is delivered. It waits at most %1 s plus %2 s per 100 characters for the answer, then delivers the text as spoken.</source>
        <translation>Rättar texten med en språkmodell innan den levereras. Den väntar högst %1 s plus %2 s per 100 tecken på svaret och levererar sedan texten som den sades.</translation>
    </message>
</context>
<context>
    <name>ProviderKeyRow</name>
    <message>
        <source>Key stored</source>
        <translation>Nyckel sparad</translation>
    </message>
    <message>
        <source>Get a key</source>
        <translation>Skaffa en nyckel</translation>
    </message>
    <message>
        <source>Model: %1</source>
        <translation>Modell: %1</translation>
    </message>
    <message>
        <source>Key stored — paste a new one to replace it</source>
        <translation>Nyckel sparad — klistra in en ny för att ersätta den</translation>
    </message>
    <message>
        <source>Paste API key</source>
        <translation>Klistra in API-nyckel</translation>
    </message>
    <message>
        <source>API key for %1</source>
        <translation>API-nyckel för %1</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Spara</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Ta bort</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Testa</translation>
    </message>
    <message>
        <source>Testing the connection…</source>
        <translation>Testar anslutningen…</translation>
    </message>
</context>
<context>
    <name>RecentDictations</name>
    <message>
        <source>Recent dictations</source>
        <translation>Senaste dikteringar</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Rensa</translation>
    </message>
    <message>
        <source>What you dictate appears here until Dikto quits, to copy it again.</source>
        <translation>Det du dikterar visas här tills Dikto avslutas, så att du kan kopiera det igen.</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopierat</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiera</translation>
    </message>
</context>
<context>
    <name>RecordingKeeper</name>
    <message>
        <source>The recording can no longer be saved to disk: %1</source>
        <translation>Inspelningen kan inte längre sparas på disken: %1</translation>
    </message>
    <message>
        <source>Free some disk space. This recording goes on in memory and is transcribed as usual, but a crash now would lose it.</source>
        <translation>Frigör diskutrymme. Inspelningen fortsätter i minnet och transkriberas som vanligt, men en krasch nu skulle förlora den.</translation>
    </message>
    <message>
        <source>The recording cannot be saved to disk: %1</source>
        <translation>Inspelningen kan inte sparas på disken: %1</translation>
    </message>
    <message>
        <source>Check that %1 can be written and has free space. The recording goes on in memory.</source>
        <translation>Kontrollera att det går att skriva i %1 och att det finns ledigt utrymme. Inspelningen fortsätter i minnet.</translation>
    </message>
</context>
<context>
    <name>RecordingSettings</name>
    <message>
        <source>Recordings</source>
        <translation>Inspelningar</translation>
    </message>
    <message>
        <source>Saves what you dictated as an audio file.</source>
        <translation>Sparar det du dikterade som en ljudfil.</translation>
    </message>
    <message>
        <source>Saving recordings</source>
        <translation>Spara inspelningar</translation>
    </message>
    <message>
        <source>Recordings folder</source>
        <translation>Mapp för inspelningar</translation>
    </message>
    <message>
        <source>No folder chosen</source>
        <translation>Ingen mapp vald</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Välj…</translation>
    </message>
    <message>
        <source>Recording format</source>
        <translation>Inspelningsformat</translation>
    </message>
    <message>
        <source>Folder for recordings</source>
        <translation>Mapp för inspelningar</translation>
    </message>
    <message>
        <source>Until its text is delivered, every dictation is also kept in %1, readable only by you, so that a crash, a quit or a failed transcription loses nothing. The latest one stays there until the next dictation or until Dikto quits.</source>
        <translation>Tills texten har levererats sparas varje diktering också i %1, läsbar bara för dig, så att en krasch, en avslutning eller en misslyckad transkribering inte förlorar något. Den senaste ligger kvar där till nästa diktering eller tills Dikto avslutas.</translation>
    </message>
</context>
<context>
    <name>SettingChoices</name>
    <message>
        <source>Same as the system</source>
        <translation>Samma som systemet</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Ljust</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Mörkt</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatiskt</translation>
    </message>
    <message>
        <source>Processor (CPU)</source>
        <translation>Processor (CPU)</translation>
    </message>
    <message>
        <source>NVIDIA graphics card (CUDA)</source>
        <translation>NVIDIA-grafikkort (CUDA)</translation>
    </message>
    <message>
        <source>Type it into the active window</source>
        <translation>Skriv in den i det aktiva fönstret</translation>
    </message>
    <message>
        <source>Copy it to the clipboard</source>
        <translation>Kopiera den till urklipp</translation>
    </message>
    <message>
        <source>Type it and copy it</source>
        <translation>Skriv in och kopiera den</translation>
    </message>
    <message>
        <source>Put it in Dikto&apos;s editor</source>
        <translation>Lägg den i Diktos redigerare</translation>
    </message>
    <message>
        <source>On this computer</source>
        <translation>På den här datorn</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Av</translation>
    </message>
    <message>
        <source>With a local model (Ollama)</source>
        <translation>Med en lokal modell (Ollama)</translation>
    </message>
    <message>
        <source>With a cloud service</source>
        <translation>Med en molntjänst</translation>
    </message>
    <message>
        <source>Only mistakes</source>
        <translation>Bara fel</translation>
    </message>
    <message>
        <source>Mistakes and style</source>
        <translation>Fel och stil</translation>
    </message>
    <message>
        <source>Rewrite freely</source>
        <translation>Skriv om fritt</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>Svenska</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Engelska</translation>
    </message>
    <message>
        <source>Multilingual</source>
        <translation>Flerspråkig</translation>
    </message>
    <message>
        <source>Ask where to save</source>
        <translation>Fråga var den ska sparas</translation>
    </message>
    <message>
        <source>Save in a folder</source>
        <translation>Spara i en mapp</translation>
    </message>
    <message>
        <source>OGG/Opus (small)</source>
        <translation>OGG/Opus (liten)</translation>
    </message>
    <message>
        <source>WAV (uncompressed)</source>
        <translation>WAV (okomprimerad)</translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation>Ctrl+V</translation>
    </message>
    <message>
        <source>Ctrl+Shift+V</source>
        <translation>Ctrl+Skift+V</translation>
    </message>
    <message>
        <source>Shift+Insert</source>
        <translation>Skift+Insert</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Aldrig</translation>
    </message>
    <message>
        <source>After 5 minutes</source>
        <translation>Efter 5 minuter</translation>
    </message>
    <message>
        <source>After 15 minutes</source>
        <translation>Efter 15 minuter</translation>
    </message>
    <message>
        <source>After an hour</source>
        <translation>Efter en timme</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>Settings</source>
        <translation>Inställningar</translation>
    </message>
</context>
<context>
    <name>SettingsService</name>
    <message>
        <source>Your settings could not be saved.</source>
        <translation>Dina inställningar kunde inte sparas.</translation>
    </message>
    <message>
        <source>Check that %1 is writable and that the disk is not full.</source>
        <translation>Kontrollera att det går att skriva till %1 och att disken inte är full.</translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <source>Dictation language</source>
        <translation>Dikteringsspråk</translation>
    </message>
</context>
<context>
    <name>ShortcutRecorder</name>
    <message>
        <source>Shift</source>
        <translation>Skift</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Mellanslag</translation>
    </message>
    <message>
        <source>Press the keys…</source>
        <translation>Tryck på tangenterna…</translation>
    </message>
    <message>
        <source>Click, then press the new key combination</source>
        <translation>Klicka och tryck sedan på den nya tangentkombinationen</translation>
    </message>
    <message>
        <source>Use a letter, a digit, Space or a function key.</source>
        <translation>Använd en bokstav, en siffra, mellanslag eller en funktionstangent.</translation>
    </message>
    <message>
        <source>Hold Ctrl, Alt, Shift or Super with the key.</source>
        <translation>Håll ner Ctrl, Alt, Skift eller Super tillsammans med tangenten.</translation>
    </message>
</context>
<context>
    <name>ShortcutSettings</name>
    <message>
        <source>Shortcuts</source>
        <translation>Kortkommandon</translation>
    </message>
    <message>
        <source>Start and stop dictation with your own keys from any application. Until then, bind dikto --toggle to a shortcut in your desktop&apos;s keyboard settings.</source>
        <translation>Starta och stoppa diktering med egna tangenter från vilket program som helst. Till dess kan du koppla dikto --toggle till ett kortkommando i skrivbordets tangentbordsinställningar.</translation>
    </message>
    <message>
        <source>Global shortcuts</source>
        <translation>Globala kortkommandon</translation>
    </message>
    <message>
        <source>Start and stop dictation from any application.</source>
        <translation>Starta och stoppa diktering från vilket program som helst.</translation>
    </message>
    <message>
        <source>Start or stop dictation</source>
        <translation>Starta eller stoppa diktering</translation>
    </message>
    <message>
        <source>Click, then press the keys.</source>
        <translation>Klicka och tryck sedan på tangenterna.</translation>
    </message>
    <message>
        <source>Push to talk</source>
        <translation>Tryck för att tala</translation>
    </message>
    <message>
        <source>Listens while the keys are held down.</source>
        <translation>Lyssnar medan tangenterna hålls nere.</translation>
    </message>
    <message>
        <source>Double-tap a modifier key</source>
        <translation>Dubbeltryck på en modifierartangent</translation>
    </message>
    <message>
        <source>Works on every desktop, but reads the keyboard directly. Asks first.</source>
        <translation>Fungerar på alla skrivbord men läser tangentbordet direkt. Frågar först.</translation>
    </message>
    <message>
        <source>Double-tap Command</source>
        <translation>Dubbeltryck på Kommando</translation>
    </message>
    <message>
        <source>Fallback shortcut</source>
        <translation>Reservkortkommando</translation>
    </message>
    <message>
        <source>Input Monitoring</source>
        <translation>Övervakning av inmatning</translation>
    </message>
    <message>
        <source>Lets Dikto notice the Command double tap and the fallback shortcut in other applications.</source>
        <translation>Låter Dikto märka dubbeltryck på Kommando och reservkortkommandot i andra program.</translation>
    </message>
    <message>
        <source>How shortcuts reach Dikto</source>
        <translation>Hur kortkommandon når Dikto</translation>
    </message>
    <message>
        <source>Check again</source>
        <translation>Kontrollera igen</translation>
    </message>
    <message>
        <source>None of these works here yet. Until one does, bind the command dikto --toggle to a shortcut in your desktop&apos;s keyboard settings.</source>
        <translation>Inget av dessa fungerar här än. Till dess kan du koppla kommandot dikto --toggle till ett kortkommando i skrivbordets tangentbordsinställningar.</translation>
    </message>
    <message>
        <source>Global shortcuts are off. The command dikto --toggle still starts and stops dictation, for example from a desktop shortcut.</source>
        <translation>Globala kortkommandon är avstängda. Kommandot dikto --toggle startar och stoppar fortfarande diktering, till exempel från ett kortkommando på skrivbordet.</translation>
    </message>
    <message>
        <source>Let Dikto read the keyboard?</source>
        <translation>Låta Dikto läsa tangentbordet?</translation>
    </message>
    <message>
        <source>To notice a double tap anywhere, Dikto reads the keyboard devices of this computer directly. It can then see every key you press, in every application, passwords included. Dikto only looks for the double tap and neither keeps nor sends any key.

This needs your account in the input group, which lets every program you run read the keyboard too:
sudo usermod -aG input $USER
then log out and in again.</source>
        <translation>För att märka ett dubbeltryck var som helst läser Dikto den här datorns tangentbordsenheter direkt. Då kan Dikto se varje tangent du trycker på, i alla program, lösenord inräknade. Dikto letar bara efter dubbeltrycket och varken sparar eller skickar några tangenter.

Det kräver att ditt konto är med i gruppen input, vilket låter alla program du kör läsa tangentbordet också:
sudo usermod -aG input $USER
logga sedan ut och in igen.</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Tillåt</translation>
    </message>
</context>
<context>
    <name>StatusBadge</name>
    <message>
        <source>Ready</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Limited</source>
        <translation>Begränsad</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Inte tillgänglig</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Idle</source>
        <translation>Inaktiv</translation>
    </message>
    <message>
        <source>Listening</source>
        <translation>Lyssnar</translation>
    </message>
    <message>
        <source>Transcribing</source>
        <translation>Transkriberar</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fel</translation>
    </message>
    <message>
        <source>Show window</source>
        <translation>Visa fönstret</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Avsluta</translation>
    </message>
    <message>
        <source>Dikto — %1</source>
        <translation>Dikto — %1</translation>
    </message>
    <message>
        <source>Language: %1 — switch to %2</source>
        <translation>Språk: %1 — byt till %2</translation>
    </message>
    <message>
        <source>Stop dictation</source>
        <translation>Stoppa diktering</translation>
    </message>
    <message>
        <source>Start dictation</source>
        <translation>Starta diktering</translation>
    </message>
    <message>
        <source>Cancel dictation</source>
        <translation>Avbryt diktering</translation>
    </message>
    <message>
        <source>Dictations waiting: %1</source>
        <translation>Dikteringar som väntar: %1</translation>
    </message>
    <message>
        <source>Transcribe the failed recording again</source>
        <translation>Transkribera den misslyckade inspelningen igen</translation>
    </message>
</context>
<context>
    <name>UnfinishedRecordingsCard</name>
    <message>
        <source>Recordings without their text</source>
        <translation>Inspelningar utan text</translation>
    </message>
    <message>
        <source>Nothing you said is lost. Transcribe a recording into the editor below (to use another engine or model, choose it first), save it as a file, or discard it.</source>
        <translation>Inget du sa har gått förlorat. Transkribera en inspelning till redigeraren nedan (välj först en annan motor eller modell om du vill), spara den som fil eller släng den.</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Försök igen</translation>
    </message>
    <message>
        <source>Transcribe</source>
        <translation>Transkribera</translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation>Spara som…</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Släng</translation>
    </message>
    <message>
        <source>Save recording</source>
        <translation>Spara inspelning</translation>
    </message>
    <message>
        <source>WAV audio (*.wav)</source>
        <translation>WAV-ljud (*.wav)</translation>
    </message>
    <message>
        <source>Ogg Opus audio (*.ogg)</source>
        <translation>Ogg Opus-ljud (*.ogg)</translation>
    </message>
    <message>
        <source>Discard this recording?</source>
        <translation>Slänga den här inspelningen?</translation>
    </message>
    <message>
        <source>Its audio is deleted from this computer. This cannot be undone.</source>
        <translation>Ljudet raderas från den här datorn. Det går inte att ångra.</translation>
    </message>
</context>
<context>
    <name>UsageController</name>
    <message>
        <source>Usage tracking is unavailable: %1</source>
        <translation>Användningsuppföljningen är inte tillgänglig: %1</translation>
    </message>
    <message>
        <source>the usage record could not be opened</source>
        <translation>användningsregistret kunde inte öppnas</translation>
    </message>
    <message>
        <source>Move or delete %1 and restart Dikto; a new, empty record is created.</source>
        <translation>Flytta eller ta bort %1 och starta om Dikto; ett nytt, tomt register skapas.</translation>
    </message>
    <message>
        <source>Estimates from published list prices; your provider&apos;s bill is what counts.</source>
        <translation>Uppskattningar utifrån publicerade listpriser; det är leverantörens faktura som gäller.</translation>
    </message>
    <message>
        <source>The usage record could not be read: %1</source>
        <translation>Användningsregistret kunde inte läsas: %1</translation>
    </message>
    <message>
        <source>Close other programs that use %1 and open this window again; if it stays, move the file away and restart Dikto.</source>
        <translation>Stäng andra program som använder %1 och öppna fönstret igen; om felet kvarstår, flytta bort filen och starta om Dikto.</translation>
    </message>
    <message>
        <source>The usage record could not be cleared: %1</source>
        <translation>Användningsregistret kunde inte tömmas: %1</translation>
    </message>
    <message>
        <source>Close other programs that use %1 and try again.</source>
        <translation>Stäng andra program som använder %1 och försök igen.</translation>
    </message>
</context>
<context>
    <name>UsageDialog</name>
    <message>
        <source>This computer</source>
        <translation>Den här datorn</translation>
    </message>
    <message>
        <source>Usage and costs</source>
        <translation>Användning och kostnader</translation>
    </message>
    <message>
        <source>Usage tracking is off: nothing new is recorded. Turn it on under Settings → Usage.</source>
        <translation>Användningsuppföljningen är avstängd: inget nytt registreras. Slå på den under Inställningar → Användning.</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Dag</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Tjänst</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Requests</source>
        <translation>Förfrågningar</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuter</translation>
    </message>
    <message>
        <source>Tokens</source>
        <translation>Token</translation>
    </message>
    <message>
        <source>Cost</source>
        <translation>Kostnad</translation>
    </message>
    <message>
        <source>Nothing has been recorded yet.</source>
        <translation>Inget har registrerats än.</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Totalt: %1</translation>
    </message>
    <message>
        <source>Total: no exchange rate for %1 could be had; try again later or choose USD.</source>
        <translation>Totalt: ingen växelkurs för %1 kunde hämtas; försök igen senare eller välj USD.</translation>
    </message>
    <message>
        <source>Show costs in</source>
        <translation>Visa kostnader i</translation>
    </message>
    <message>
        <source>Exchange rates of %1.</source>
        <translation>Växelkurser från %1.</translation>
    </message>
    <message>
        <source>Rates by &lt;a href=&quot;%1&quot;&gt;Exchange Rate API&lt;/a&gt; and the European Central Bank.</source>
        <translation>Kurser från &lt;a href=&quot;%1&quot;&gt;Exchange Rate API&lt;/a&gt; och Europeiska centralbanken.</translation>
    </message>
    <message>
        <source>Amounts marked ≈ are estimates from published prices as of %1.</source>
        <translation>Belopp markerade med ≈ är uppskattningar utifrån publicerade priser per %1.</translation>
    </message>
    <message>
        <source>Delete records…</source>
        <translation>Ta bort poster…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Stäng</translation>
    </message>
    <message>
        <source>Delete all usage records?</source>
        <translation>Ta bort alla användningsposter?</translation>
    </message>
    <message>
        <source>Every recorded request is deleted from this computer. This cannot be undone.</source>
        <translation>Alla registrerade förfrågningar tas bort från den här datorn. Det går inte att ångra.</translation>
    </message>
    <message>
        <source>Delete all</source>
        <translation>Ta bort alla</translation>
    </message>
    <message>
        <source>Total: updating exchange rates…</source>
        <translation>Totalt: uppdaterar växelkurser…</translation>
    </message>
    <message>
        <source>Updating exchange rates…</source>
        <translation>Uppdaterar växelkurser…</translation>
    </message>
</context>
<context>
    <name>UsageSettings</name>
    <message>
        <source>Usage</source>
        <translation>Användning</translation>
    </message>
    <message>
        <source>Counts audio time and tokens per cloud service on this computer, with what they cost.</source>
        <translation>Räknar ljudtid och token per molntjänst på den här datorn, med vad de kostar.</translation>
    </message>
    <message>
        <source>Track usage and costs</source>
        <translation>Följ användning och kostnader</translation>
    </message>
    <message>
        <source>Counts audio time and tokens per service on this computer.</source>
        <translation>Räknar ljudtid och token per tjänst på den här datorn.</translation>
    </message>
    <message>
        <source>Show costs in</source>
        <translation>Visa kostnader i</translation>
    </message>
    <message>
        <source>Recorded usage</source>
        <translation>Registrerad användning</translation>
    </message>
    <message>
        <source>Daily totals per service, with costs.</source>
        <translation>Summor per dag och tjänst, med kostnader.</translation>
    </message>
    <message>
        <source>Show usage…</source>
        <translation>Visa användning…</translation>
    </message>
</context>
<context>
    <name>WhisperCppEngine</name>
    <message>
        <source>model file missing: %1</source>
        <translation>modellfilen saknas: %1</translation>
    </message>
    <message>
        <source>Download the model from the Models page first.</source>
        <translation>Ladda först ner modellen från sidan Modeller.</translation>
    </message>
    <message>
        <source>The whisper.cpp runtime is not installed: %1</source>
        <translation>Körmiljön för whisper.cpp är inte installerad: %1</translation>
    </message>
    <message>
        <source>Install the optional local speech-to-text component of dikto (the whisper.cpp library libwhisper.so.1).</source>
        <translation>Installera Diktos valfria komponent för lokal tal till text (whisper.cpp-biblioteket libwhisper.so.1).</translation>
    </message>
    <message>
        <source>Could not load the model file %1: it is damaged, incomplete or not a whisper.cpp model.</source>
        <translation>Det gick inte att läsa in modellfilen %1: den är skadad, ofullständig eller inte en whisper.cpp-modell.</translation>
    </message>
    <message>
        <source>whisper.cpp could not transcribe the audio (error %1).</source>
        <translation>whisper.cpp kunde inte transkribera ljudet (fel %1).</translation>
    </message>
    <message>
        <source>whisper.cpp could not prepare a transcription: the computer may be out of memory.</source>
        <translation>whisper.cpp kunde inte förbereda en transkribering: datorn kan ha slut på minne.</translation>
    </message>
    <message>
        <source>Close other programs or choose a smaller model, then try again.</source>
        <translation>Stäng andra program eller välj en mindre modell och försök sedan igen.</translation>
    </message>
</context>
<context>
    <name>WorkerChild</name>
    <message>
        <source>The optional engines run only on Linux for now; choose a whisper.cpp model or a cloud service instead.</source>
        <translation>De valfria motorerna fungerar än så länge bara på Linux; välj en whisper.cpp-modell eller en molntjänst i stället.</translation>
    </message>
</context>
</TS>
