<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AboutPage</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>System-wide speech-to-text. Speech is recognised on this computer unless you choose a cloud service.</source>
        <translation>System-wide speech-to-text. Speech is recognised on this computer unless you choose a cloud service.</translation>
    </message>
    <message>
        <source>Log file</source>
        <translation>Log file</translation>
    </message>
    <message>
        <source>Attach this file when you report a problem. It never contains your transcripts or API keys.</source>
        <translation>Attach this file when you report a problem. It never contains your transcripts or API keys.</translation>
    </message>
</context>
<context>
    <name>AccelerationPanel</name>
    <message>
        <source>Graphics card acceleration</source>
        <translation>Graphics card acceleration</translation>
    </message>
    <message>
        <source>Check again</source>
        <translation>Check again</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Runs on the processor. No graphics card acceleration found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AudioCapture</name>
    <message>
        <source>device query failed: %1</source>
        <translation>device query failed: %1</translation>
    </message>
    <message>
        <source>no input devices found</source>
        <translation>no input devices found</translation>
    </message>
    <message>
        <source>the audio library is unavailable (%1)</source>
        <translation>the audio library is unavailable (%1)</translation>
    </message>
</context>
<context>
    <name>AudioFilesCard</name>
    <message>
        <source>Audio files</source>
        <translation>Audio files</translation>
    </message>
    <message>
        <source>Transcribe a recording or a video into the editor above, or save what you dictated last. You can also drop an audio file onto this window.</source>
        <translation>Transcribe a recording or a video into the editor above, or save what you dictated last. You can also drop an audio file onto this window.</translation>
    </message>
    <message>
        <source>Transcribe a file…</source>
        <translation>Transcribe a file…</translation>
    </message>
    <message>
        <source>Transcribe a file</source>
        <translation>Transcribe a file</translation>
    </message>
    <message>
        <source>Save recording…</source>
        <translation>Save recording…</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Saved to %1</translation>
    </message>
    <message>
        <source>Save recording</source>
        <translation>Save recording</translation>
    </message>
    <message>
        <source>WAV audio (*.wav)</source>
        <translation>WAV audio (*.wav)</translation>
    </message>
    <message>
        <source>Ogg Opus audio (*.ogg)</source>
        <translation>Ogg Opus audio (*.ogg)</translation>
    </message>
</context>
<context>
    <name>AudioRecorder</name>
    <message>
        <source>No microphone found</source>
        <translation>No microphone found</translation>
    </message>
    <message>
        <source>The microphone stopped delivering audio. Check that it is connected and that the audio server is running, then try again.</source>
        <translation>The microphone stopped delivering audio. Check that it is connected and that the audio server is running, then try again.</translation>
    </message>
</context>
<context>
    <name>AudioSettings</name>
    <message>
        <source>Audio</source>
        <translation type="unfinished">Audio</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation type="unfinished">Microphone</translation>
    </message>
    <message>
        <source>Detect speech</source>
        <translation type="unfinished">Detect speech</translation>
    </message>
    <message>
        <source>Needed to stop listening on silence and to transcribe during pauses.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop after silence</source>
        <translation type="unfinished">Stop after silence</translation>
    </message>
    <message>
        <source>Ends the recording after this much silence following speech.</source>
        <translation type="unfinished">Ends the recording after this much silence following speech.</translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished">Off</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation type="unfinished">%1 s</translation>
    </message>
    <message>
        <source>Transcribe during pauses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sound cues</source>
        <translation type="unfinished">Sound cues</translation>
    </message>
    <message>
        <source>Play a sound when listening starts and stops.</source>
        <translation type="unfinished">Play a sound when listening starts and stops.</translation>
    </message>
    <message>
        <source>The input device Dikto records from.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System default</source>
        <translation type="unfinished">System default</translation>
    </message>
    <message>
        <source>%1 (default)</source>
        <translation type="unfinished">%1 (default)</translation>
    </message>
    <message>
        <source>%1 (not connected)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local whisper.cpp models work on the text while you pause, so it is ready sooner when you stop. Other engines transcribe the whole recording at the stop.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AutostartService</name>
    <message>
        <source>Could not write %1. Check that the folder is writable and try again.</source>
        <translation>Could not write %1. Check that the folder is writable and try again.</translation>
    </message>
    <message>
        <source>Could not remove %1. Delete the file by hand to stop Dikto starting at login.</source>
        <translation>Could not remove %1. Delete the file by hand to stop Dikto starting at login.</translation>
    </message>
</context>
<context>
    <name>BackendStatus</name>
    <message>
        <source>portal v%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>portal probe failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the desktop refused the portal session (response %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plasma 6 or GNOME 48+ provide it; otherwise %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assign them in the desktop&apos;s shortcut settings, or %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 keyboard device(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>input devices cannot be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XRecord library cannot be loaded: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RemoteDesktop portal v%1; the desktop may ask once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unsupported global shortcut: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>native global shortcut %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>active: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Win32 input unavailable: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unsupported fallback combo: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quartz is unavailable: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quartz event tap failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input Monitoring request failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accessibility request failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is a bug worth reporting — the app continues without it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join the input group: sudo usermod -aG input $USER, then re-login (or run `sg input dikto` to try without re-login).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Join the input group: sudo usermod -aG input $USER, then re-login.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>evdev is Linux-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>permission denied on /dev/input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no readable input devices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>evdev (raw input)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no D-Bus session bus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run inside a desktop session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GlobalShortcuts portal not provided</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>portal session active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>could not connect portal signals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the portal bound no shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bind a system shortcut to `dikto --toggle` as a fallback.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XDG GlobalShortcuts portal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not an X11 session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XRecord grab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install libxtst6 (the X11 RECORD extension library).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X11 (XRecord)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow Dikto in System Settings → Privacy &amp; Security → Input Monitoring, then restart Dikto.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update to macOS 10.15 or later, whose ApplicationServices framework (Quartz) provides the Input Monitoring calls.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>macOS-only backend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use one key with modifiers, for example cmd+shift+d.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quartz lacks Input Monitoring support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input Monitoring permission is not granted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quartz listen-only event tap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quartz cannot request Input Monitoring access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quartz event tap did not start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>macOS (Quartz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose another shortcut if another application already uses Ctrl+Alt+D.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows-only backend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use modifiers plus one key, for example Ctrl+Alt+D.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows (RegisterHotKey)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>last injection failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>macOS default — transcript is copied for Command+V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fallback — text is copied, you paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IBus is not installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install the ibus package.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dikto&apos;s IBus engine is not implemented yet (arrives with the VM bring-up)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KDE: System Settings → Virtual Keyboard → &quot;IBus Wayland&quot; once available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X11 session (xdotool types there)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a Wayland session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keyboard session open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the desktop portal offers no RemoteDesktop interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the desktop closed the keyboard session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow Dikto to control the keyboard when the desktop asks, or use the clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desktop portal (RemoteDesktop)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wtype is not installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install the wtype package.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>works on wlroots compositors only (not KWin/Mutter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wayland session (xdotool is X11-only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no X11 display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>xdotool is not installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install the xdotool package.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X11 session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ydotool is not installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install the ydotool package.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ydotoold is not running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ydotoold socket present</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow Dikto in System Settings → Privacy &amp; Security → Accessibility, then re-check.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quartz cannot check Accessibility</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accessibility permission is not granted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accessibility event posting is available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quartz cannot request Accessibility</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>macOS Accessibility paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>captures foreground window then sends Ctrl+V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows foreground Ctrl+V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not probed yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable it: systemctl --user enable --now ydotool.service (or start ydotoold manually).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>waiting for the desktop to make the session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>waiting for the desktop to bind the shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BackendStatusList</name>
    <message>
        <source>In use</source>
        <translation>In use</translation>
    </message>
    <message>
        <source>Not needed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChoiceBox</name>
    <message>
        <source>%1 (not available yet)</source>
        <translation>%1 (not available yet)</translation>
    </message>
</context>
<context>
    <name>CloudProvidersController</name>
    <message>
        <source>No API key stored</source>
        <translation>No API key stored</translation>
    </message>
    <message>
        <source>proofreading</source>
        <translation>proofreading</translation>
    </message>
    <message>
        <source>The key could not be stored in the keyring.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlock the keyring (GNOME Keyring or KDE Wallet) and save the key again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CloudProvidersPage</name>
    <message>
        <source>Cloud providers</source>
        <translation>Cloud providers</translation>
    </message>
    <message>
        <source>Local recognition stays the default: nothing is sent to a cloud service until you choose one as the speech recognition engine in Settings. API keys are stored in the system keyring, never in the settings file.</source>
        <translation>Local recognition stays the default: nothing is sent to a cloud service until you choose one as the speech recognition engine in Settings. API keys are stored in the system keyring, never in the settings file.</translation>
    </message>
    <message>
        <source>System keyring: %1</source>
        <translation>System keyring: %1</translation>
    </message>
    <message>
        <source>No system keyring: %1</source>
        <translation>No system keyring: %1</translation>
    </message>
    <message>
        <source>Install and unlock a Secret Service keyring (for example GNOME Keyring or KWallet), then restart Dikto.</source>
        <translation>Install and unlock a Secret Service keyring (for example GNOME Keyring or KWallet), then restart Dikto.</translation>
    </message>
    <message>
        <source>Remove the %1 key?</source>
        <translation>Remove the %1 key?</translation>
    </message>
    <message>
        <source>The key is deleted from the system keyring. Dikto cannot use %1 until you add a key again.</source>
        <translation>The key is deleted from the system keyring. Dikto cannot use %1 until you add a key again.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Keep</translation>
    </message>
</context>
<context>
    <name>CloudSTTEngine</name>
    <message>
        <source>Install libcurl (the curl library package).</source>
        <translation>Install libcurl (the curl library package).</translation>
    </message>
    <message>
        <source>recording is %1 MB — over the %2 MB upload limit</source>
        <translation>recording is %1 MB — over the %2 MB upload limit</translation>
    </message>
    <message>
        <source>Dictate shorter takes, or use a local model.</source>
        <translation>Dictate shorter takes, or use a local model.</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>%1: request kept failing (%2)</source>
        <translation>%1: request kept failing (%2)</translation>
    </message>
    <message>
        <source>Check your network connection and the provider status page.</source>
        <translation>Check your network connection and the provider status page.</translation>
    </message>
    <message>
        <source>%1: the answer is not JSON (%2)</source>
        <translation>%1: the answer is not JSON (%2)</translation>
    </message>
    <message>
        <source>%1: the service redirected the request (HTTP %2), and redirects are not followed</source>
        <translation>%1: the service redirected the request (HTTP %2), and redirects are not followed</translation>
    </message>
    <message>
        <source>%1: authentication failed (HTTP %2)</source>
        <translation>%1: authentication failed (HTTP %2)</translation>
    </message>
    <message>
        <source>Check the API key under Cloud providers.</source>
        <translation>Check the API key under Cloud providers.</translation>
    </message>
    <message>
        <source>%1: the API key contains a line break or another control character</source>
        <translation>%1: the API key contains a line break or another control character</translation>
    </message>
    <message>
        <source>Enter the key again under Cloud providers.</source>
        <translation>Enter the key again under Cloud providers.</translation>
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
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>DictationPage</name>
    <message>
        <source>Ready</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>Waiting for your shortcut.</source>
        <translation>Waiting for your shortcut.</translation>
    </message>
    <message>
        <source>Listening…</source>
        <translation>Listening…</translation>
    </message>
    <message>
        <source>Speak now. Stop to transcribe.</source>
        <translation>Speak now. Stop to transcribe.</translation>
    </message>
    <message>
        <source>Transcribing…</source>
        <translation>Transcribing…</translation>
    </message>
    <message>
        <source>Turning your speech into text.</source>
        <translation>Turning your speech into text.</translation>
    </message>
    <message>
        <source>Something went wrong</source>
        <translation>Something went wrong</translation>
    </message>
    <message>
        <source>The last dictation failed.</source>
        <translation>The last dictation failed.</translation>
    </message>
    <message>
        <source>Dictation</source>
        <translation>Dictation</translation>
    </message>
    <message>
        <source>Model: %1</source>
        <translation>Model: %1</translation>
    </message>
    <message>
        <source>No speech model installed yet — &lt;a href=&quot;models&quot;&gt;get one&lt;/a&gt;</source>
        <translation>No speech model installed yet — &lt;a href=&quot;models&quot;&gt;get one&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Start dictation</source>
        <translation>Start dictation</translation>
    </message>
    <message>
        <source>Transcripts</source>
        <translation>Transcripts</translation>
    </message>
    <message>
        <source>Copy all</source>
        <translation>Copy all</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>What you dictate into this window appears here.</source>
        <translation>What you dictate into this window appears here.</translation>
    </message>
    <message>
        <source>Dictate from any application</source>
        <translation>Dictate from any application</translation>
    </message>
    <message>
        <source>Bind a keyboard shortcut in your desktop&apos;s settings to the command below. Press it once to start listening and again to stop; the text goes to the window you were working in.</source>
        <translation>Bind a keyboard shortcut in your desktop&apos;s settings to the command below. Press it once to start listening and again to stop; the text goes to the window you were working in.</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>Check that dikto hears you and choose the microphone to dictate with.</source>
        <translation>Check that dikto hears you and choose the microphone to dictate with.</translation>
    </message>
    <message>
        <source>Test microphone…</source>
        <translation>Test microphone…</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Run the setup guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Cancel</translation>
    </message>
    <message>
        <source>Ends the recording or transcription without text (Esc)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Also available: dikto --start, dikto --stop, dikto --cancel and dikto --settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dictations waiting to be transcribed, in the order spoken: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DictationService</name>
    <message>
        <source>Transcription ready</source>
        <translation>Transcription ready</translation>
    </message>
    <message>
        <source>FFmpeg is required to import audio files.</source>
        <translation>FFmpeg is required to import audio files.</translation>
    </message>
    <message>
        <source>FFmpeg could not be started.</source>
        <translation>FFmpeg could not be started.</translation>
    </message>
    <message>
        <source>Decoding the audio file was stopped.</source>
        <translation>Decoding the audio file was stopped.</translation>
    </message>
    <message>
        <source>The audio file is longer than 4 hours, the longest that can be transcribed.</source>
        <translation>The audio file is longer than 4 hours, the longest that can be transcribed.</translation>
    </message>
    <message>
        <source>Could not decode the audio file.</source>
        <translation>Could not decode the audio file.</translation>
    </message>
    <message>
        <source>The audio file is too short to transcribe.</source>
        <translation>The audio file is too short to transcribe.</translation>
    </message>
    <message>
        <source>Pick an engine in the selector.</source>
        <translation>Pick an engine in the selector.</translation>
    </message>
    <message>
        <source>no API key stored for %1</source>
        <translation>no API key stored for %1</translation>
    </message>
    <message>
        <source>Add one under Cloud providers.</source>
        <translation>Add one under Cloud providers.</translation>
    </message>
    <message>
        <source>No speech model installed</source>
        <translation>No speech model installed</translation>
    </message>
    <message>
        <source>Install the PortAudio library (the libportaudio2 package on Debian and Ubuntu), then try again.</source>
        <translation>Install the PortAudio library (the libportaudio2 package on Debian and Ubuntu), then try again.</translation>
    </message>
    <message>
        <source>Choose another audio file.</source>
        <translation>Choose another audio file.</translation>
    </message>
    <message>
        <source>Dikto is busy</source>
        <translation>Dikto is busy</translation>
    </message>
    <message>
        <source>Stop the current recording or wait for transcription to finish.</source>
        <translation>Stop the current recording or wait for transcription to finish.</translation>
    </message>
    <message>
        <source>Audio file not found</source>
        <translation>Audio file not found</translation>
    </message>
    <message>
        <source>Choose an existing audio file.</source>
        <translation>Choose an existing audio file.</translation>
    </message>
    <message>
        <source>No recording available</source>
        <translation>No recording available</translation>
    </message>
    <message>
        <source>Record something first, then save the latest recording.</source>
        <translation>Record something first, then save the latest recording.</translation>
    </message>
    <message>
        <source>Unsupported recording format</source>
        <translation>Unsupported recording format</translation>
    </message>
    <message>
        <source>Choose WAV or OGG.</source>
        <translation>Choose WAV or OGG.</translation>
    </message>
    <message>
        <source>Choose a file name for the recording.</source>
        <translation>Choose a file name for the recording.</translation>
    </message>
    <message>
        <source>Could not create the folder %1.</source>
        <translation>Could not create the folder %1.</translation>
    </message>
    <message>
        <source>Pick another location and try again.</source>
        <translation>Pick another location and try again.</translation>
    </message>
    <message>
        <source>Recording saved</source>
        <translation>Recording saved</translation>
    </message>
    <message>
        <source>Transcription failed.</source>
        <translation>Transcription failed.</translation>
    </message>
    <message>
        <source>FFmpeg failed to export OGG.</source>
        <translation>FFmpeg failed to export OGG.</translation>
    </message>
    <message>
        <source>No speech model is installed.</source>
        <translation>No speech model is installed.</translation>
    </message>
    <message>
        <source>Download a model under Models.</source>
        <translation>Download a model under Models.</translation>
    </message>
    <message>
        <source>Connect a microphone, or check the one chosen under Settings → Audio; “Test microphone…” on the Dictation page shows what Dikto hears.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file name for the recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving as Ogg Opus needs FFmpeg, which is not installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install the ffmpeg package, or choose WAV under Settings → Recordings → Recording format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free some disk space and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download a model on the Models page, or run the setup guide from there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation type="unfinished">Swedish</translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished">English</translation>
    </message>
    <message>
        <source>several languages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No installed model knows %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download a model for it on the Models page, or switch the dictation language.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The transcription of the recording from %1 (%2) failed: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A recording from %1 (%2) was not transcribed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Dikto to transcribe, save or discard it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recording holds no audio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No speech model for the language was installed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DictationSettings</name>
    <message>
        <source>Dictation</source>
        <translation>Dictation</translation>
    </message>
    <message>
        <source>Dictation language</source>
        <translation>Dictation language</translation>
    </message>
    <message>
        <source>Force a transcription language</source>
        <translation>Force a transcription language</translation>
    </message>
    <message>
        <source>A language code such as de, or auto to follow the dictation language.</source>
        <translation>A language code such as de, or auto to follow the dictation language.</translation>
    </message>
    <message>
        <source>Speech recognition</source>
        <translation>Speech recognition</translation>
    </message>
    <message>
        <source>Local recognition keeps your voice on this computer. A cloud service needs its API key, which is kept in your system keyring.</source>
        <translation>Local recognition keeps your voice on this computer. A cloud service needs its API key, which is kept in your system keyring.</translation>
    </message>
    <message>
        <source>Recognition runs on this computer, so your voice stays here.</source>
        <translation>Recognition runs on this computer, so your voice stays here.</translation>
    </message>
    <message>
        <source>No API key stored — add one under Cloud providers.</source>
        <translation>No API key stored — add one under Cloud providers.</translation>
    </message>
    <message>
        <source>Open Cloud providers</source>
        <translation>Open Cloud providers</translation>
    </message>
    <message>
        <source>Live preview</source>
        <translation>Live preview</translation>
    </message>
    <message>
        <source>Show the text while it is being transcribed.</source>
        <translation>Show the text while it is being transcribed.</translation>
    </message>
    <message>
        <source>Compute device</source>
        <translation>Compute device</translation>
    </message>
    <message>
        <source>Used by the local recognition.</source>
        <translation>Used by the local recognition.</translation>
    </message>
    <message>
        <source>Free the model&apos;s memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unloads the local speech model when you have not dictated for a while. The next dictation loads it again while you speak.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DiktoShell</name>
    <message>
        <source>Text from the last session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dikto quit before it was delivered; it is in the editor on the Dictation page.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadFailure</name>
    <message>
        <source>The server did not hand out the model (HTTP %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try again later. If it keeps failing, the model&apos;s address may have changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The downloaded file was damaged and has been deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free some disk space and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The model could not be saved on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check that your home folder is writable and has free space, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The download server could not be reached.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check your internet connection and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The download failed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExternalNvidiaEngine</name>
    <message>
        <source>%1 runtime is not installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot create a temporary folder: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check the NVIDIA runtime setup.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 returned invalid output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 timed out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 wrote error messages without end and was stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its last message was: %1
Check the runtime&apos;s set-up on the Models page.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FasterWhisperEngine</name>
    <message>
        <source>faster-whisper failed to load: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-download the model from the Models page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>faster-whisper returned invalid output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>faster-whisper stopped unexpectedly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try again; the model is loaded afresh.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CT2 model directory incomplete: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download the model from the Models page first.</source>
        <translation type="unfinished">Download the model from the Models page first.</translation>
    </message>
    <message>
        <source>faster-whisper is not installed: no faster-whisper runtime in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the worker ended</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>faster-whisper failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try again, or choose another model.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set up Dikto&apos;s optional faster-whisper runtime: run %1 in a terminal (the Models page shows it too).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FinalizationPipeline</name>
    <message>
        <source>Automatic proofreading was unavailable; delivered original text.</source>
        <translation>Automatic proofreading was unavailable; delivered original text.</translation>
    </message>
    <message>
        <source>Automatic proofreading failed; delivered original text.</source>
        <translation>Automatic proofreading failed; delivered original text.</translation>
    </message>
    <message>
        <source>Automatic proofreading took longer than %1 s; delivered original text.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Interface language</source>
        <translation>Interface language</translation>
    </message>
    <message>
        <source>Takes effect at once.</source>
        <translation>Takes effect at once.</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>Tell me when a transcription is ready or something goes wrong while the window is in the background.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Dikto at login</source>
        <translation>Start Dikto at login</translation>
    </message>
    <message>
        <source>Start in the tray when you log in, ready for the shortcut.</source>
        <translation>Start in the tray when you log in, ready for the shortcut.</translation>
    </message>
    <message>
        <source>Start in the background when you log in, ready for the shortcut.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GpuStatus</name>
    <message>
        <source>nvidia-smi is not installed or not on PATH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>whisper.cpp can use this GPU through Vulkan once it is built from source with GGML_VULKAN=1: in dikto&apos;s source tree run &apos;cmake -S . -B build -DGGML_VULKAN=1 &amp;&amp; cmake --build build --target dikto_whisper_runtime&apos; and install the new libwhisper.so.1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vulkan-capable GPU detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no GPU acceleration detected — using CPU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NVIDIA: install drivers + dikto&apos;s optional CUDA runtime (sudo dikto-gpu-setup install). AMD/Intel: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryController</name>
    <message>
        <source>Move or delete %1 and restart Dikto; a new, empty history is created.</source>
        <translation>Move or delete %1 and restart Dikto; a new, empty history is created.</translation>
    </message>
    <message>
        <source>Make sure Dikto can write to the folder %1, then restart Dikto.</source>
        <translation>Make sure Dikto can write to the folder %1, then restart Dikto.</translation>
    </message>
    <message>
        <source>History is unavailable: %1</source>
        <translation>History is unavailable: %1</translation>
    </message>
    <message>
        <source>The history could not be read. Close other programs that may use it, then search again; the log names the cause.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history could not store the latest dictation: its database is locked or cannot be written. The text waits in %1 and is added at the next dictation or start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The history could not store the latest dictation, nor keep it in %1. Copy its text from the Dictation page.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HistoryPage</name>
    <message>
        <source>History</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Finished dictations are kept on this computer only, for 1 day, and never sent anywhere.</source>
        <translation>Finished dictations are kept on this computer only, for 1 day, and never sent anywhere.</translation>
    </message>
    <message>
        <source>Finished dictations are kept on this computer only, for %1 days, and never sent anywhere.</source>
        <translation>Finished dictations are kept on this computer only, for %1 days, and never sent anywhere.</translation>
    </message>
    <message>
        <source>History is off: new dictations are not kept. Dictations kept earlier stay until you delete them.</source>
        <translation>History is off: new dictations are not kept. Dictations kept earlier stay until you delete them.</translation>
    </message>
    <message>
        <source>Turn on</source>
        <translation>Turn on</translation>
    </message>
    <message>
        <source>Search dictations</source>
        <translation>Search dictations</translation>
    </message>
    <message>
        <source>Delete all…</source>
        <translation>Delete all…</translation>
    </message>
    <message>
        <source>No dictation matches “%1”.</source>
        <translation>No dictation matches “%1”.</translation>
    </message>
    <message>
        <source>Your dictations appear here once you have dictated something.</source>
        <translation>Your dictations appear here once you have dictated something.</translation>
    </message>
    <message>
        <source>No dictations are kept.</source>
        <translation>No dictations are kept.</translation>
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
        <translation>Copied</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Delete the whole history?</source>
        <translation>Delete the whole history?</translation>
    </message>
    <message>
        <source>Every kept dictation is deleted from this computer. This cannot be undone.</source>
        <translation>Every kept dictation is deleted from this computer. This cannot be undone.</translation>
    </message>
    <message>
        <source>Delete all</source>
        <translation>Delete all</translation>
    </message>
</context>
<context>
    <name>HistorySettings</name>
    <message>
        <source>History</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Keeps your dictations on this computer, to find and copy them again.</source>
        <translation>Keeps your dictations on this computer, to find and copy them again.</translation>
    </message>
    <message>
        <source>Keep a history of dictations</source>
        <translation>Keep a history of dictations</translation>
    </message>
    <message>
        <source>Stored on this computer only.</source>
        <translation>Stored on this computer only.</translation>
    </message>
    <message>
        <source>Keep history for</source>
        <translation>Keep history for</translation>
    </message>
    <message>
        <source>1 day</source>
        <translation>1 day</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 days</translation>
    </message>
    <message>
        <source>Remember recent dictations</source>
        <translation>Remember recent dictations</translation>
    </message>
    <message>
        <source>Kept in memory until Dikto quits, to copy them again.</source>
        <translation>Kept in memory until Dikto quits, to copy them again.</translation>
    </message>
    <message>
        <source>How many to remember</source>
        <translation>How many to remember</translation>
    </message>
</context>
<context>
    <name>Inject</name>
    <message>
        <source>Paste with Command+V.</source>
        <translation>Paste with Command+V.</translation>
    </message>
    <message>
        <source>Paste with Ctrl+V (Ctrl+Shift+V in terminals).</source>
        <translation>Paste with Ctrl+V (Ctrl+Shift+V in terminals).</translation>
    </message>
    <message>
        <source>Text copied to clipboard</source>
        <translation>Text copied to clipboard</translation>
    </message>
    <message>
        <source>Typing stopped partway</source>
        <translation>Typing stopped partway</translation>
    </message>
    <message>
        <source>Part of the text may already be in the window. The whole text is on the clipboard — check before pasting.</source>
        <translation>Part of the text may already be in the window. The whole text is on the clipboard — check before pasting.</translation>
    </message>
    <message>
        <source>Typing failed</source>
        <translation>Typing failed</translation>
    </message>
    <message>
        <source>Command+V</source>
        <translation>Command+V</translation>
    </message>
    <message>
        <source>Paste with %1.</source>
        <translation>Paste with %1.</translation>
    </message>
    <message>
        <source>The text is on the clipboard instead. %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+Insert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InlineMessage</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>LanguageModelsCard</name>
    <message>
        <source>Swedish</source>
        <translation type="unfinished">Swedish</translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished">English</translation>
    </message>
    <message>
        <source>Several languages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model for each language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The dictation language you choose in the tray or in Settings decides which of these is used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No installed model knows this language. Download one below.</source>
        <translation type="unfinished"></translation>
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
        <translation>Dictation</translation>
    </message>
    <message>
        <source>Models</source>
        <translation>Models</translation>
    </message>
    <message>
        <source>Cloud providers</source>
        <translation>Cloud providers</translation>
    </message>
    <message>
        <source>Text output</source>
        <translation>Text output</translation>
    </message>
    <message>
        <source>History</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Drop to transcribe into the editor</source>
        <translation>Drop to transcribe into the editor</translation>
    </message>
</context>
<context>
    <name>MicrophoneDialog</name>
    <message>
        <source>System default</source>
        <translation>System default</translation>
    </message>
    <message>
        <source>%1 (default)</source>
        <translation>%1 (default)</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>Input device</source>
        <translation>Input device</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>Speak to see the level move.</source>
        <translation>Speak to see the level move.</translation>
    </message>
    <message>
        <source>The test is not running.</source>
        <translation>The test is not running.</translation>
    </message>
    <message>
        <source>Stop test</source>
        <translation>Stop test</translation>
    </message>
    <message>
        <source>Start test</source>
        <translation>Start test</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>ModelRow</name>
    <message>
        <source>Waiting to start…</source>
        <translation>Waiting to start…</translation>
    </message>
    <message>
        <source>Preparing…</source>
        <translation>Preparing…</translation>
    </message>
    <message>
        <source>Checking the download…</source>
        <translation>Checking the download…</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Starting…</translation>
    </message>
    <message>
        <source>%1 % — %2 of %3 MB</source>
        <translation>%1 % — %2 of %3 MB</translation>
    </message>
    <message>
        <source>Download canceled.</source>
        <translation>Download canceled.</translation>
    </message>
    <message>
        <source>Recommended</source>
        <translation>Recommended</translation>
    </message>
    <message>
        <source>NVIDIA GPU</source>
        <translation>NVIDIA GPU</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Installed</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Try again</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>Licence: %1</source>
        <translation>Licence: %1</translation>
    </message>
</context>
<context>
    <name>ModelsController</name>
    <message>
        <source>NVIDIA acceleration ready: %1 via CTranslate2 (%2).</source>
        <translation>NVIDIA acceleration ready: %1 via CTranslate2 (%2).</translation>
    </message>
    <message>
        <source>NVIDIA GPU detected: %1. The optional Dikto CUDA runtime is not ready yet.</source>
        <translation>NVIDIA GPU detected: %1. The optional Dikto CUDA runtime is not ready yet.</translation>
    </message>
    <message>
        <source>NVIDIA GPU detected: %1</source>
        <translation>NVIDIA GPU detected: %1</translation>
    </message>
    <message>
        <source>Vulkan GPU detected — %1</source>
        <translation>Vulkan GPU detected — %1</translation>
    </message>
    <message>
        <source>Choose a faster-whisper CT2 model below and leave the transcription device on Auto.</source>
        <translation>Choose a faster-whisper CT2 model below and leave the transcription device on Auto.</translation>
    </message>
    <message>
        <source>The guided NVIDIA accelerator is available in the Linux Debian package.</source>
        <translation>The guided NVIDIA accelerator is available in the Linux Debian package.</translation>
    </message>
    <message>
        <source>Install the NVIDIA driver through your Linux distribution first. Dikto never changes GPU drivers.</source>
        <translation>Install the NVIDIA driver through your Linux distribution first. Dikto never changes GPU drivers.</translation>
    </message>
    <message>
        <source>This model uses an optional local NVIDIA runtime. Install it under your user account with:

%1</source>
        <translation>This model uses an optional local NVIDIA runtime. Install it under your user account with:

%1</translation>
    </message>
    <message>
        <source>Install python3 (the python3-venv package on Debian and Ubuntu) to set up the faster-whisper runtime.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking the graphics card and its drivers…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the set-up command and run it in a terminal. It installs faster-whisper and its CUDA libraries, each checked against its pinned digest, only inside Dikto.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nemotron needs the sherpa-onnx runtime (libsherpa-onnx-c-api.so), which the Dikto package and a build from source include, but it is missing from %1. Reinstall Dikto (sudo apt install --reinstall dikto), or build it from source again without -DDIKTO_WITH_NEMOTRON=OFF.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModelsPage</name>
    <message>
        <source>Swedish</source>
        <translation>Swedish</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Many languages</source>
        <translation>Many languages</translation>
    </message>
    <message>
        <source>Models</source>
        <translation>Models</translation>
    </message>
    <message>
        <source>Speech models recognise what you say on this computer. Larger models are more accurate but need more memory and time. A downloaded model is used for every dictation language it covers that has no model yet.</source>
        <translation>Speech models recognise what you say on this computer. Larger models are more accurate but need more memory and time. A downloaded model is used for every dictation language it covers that has no model yet.</translation>
    </message>
    <message>
        <source>Remove %1?</source>
        <translation>Remove %1?</translation>
    </message>
    <message>
        <source>Its files are deleted from this computer. You can download it again later.</source>
        <translation>Its files are deleted from this computer. You can download it again later.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Keep</translation>
    </message>
    <message>
        <source>Run the setup guide</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NativeAudioFileChooser</name>
    <message>
        <source>Audio files (%1)</source>
        <translation>Audio files (%1)</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>All files</translation>
    </message>
</context>
<context>
    <name>NemotronAsrEngine</name>
    <message>
        <source>sherpa-onnx is not installed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install the Dikto package that includes Nemotron support, or build Dikto from source with its optional Nemotron component.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>model files missing: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-download the model from the Models page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nemotron could not load the model: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NotAvailableMarker</name>
    <message>
        <source>Not available yet</source>
        <translation>Not available yet</translation>
    </message>
</context>
<context>
    <name>OllamaProofreader</name>
    <message>
        <source>Ollama unreachable: </source>
        <translation>Ollama unreachable: </translation>
    </message>
    <message>
        <source>Is Ollama running? Install from %1 and run `ollama pull %2`.</source>
        <translation>Is Ollama running? Install from %1 and run `ollama pull %2`.</translation>
    </message>
    <message>
        <source>%1: running, but %2 is not pulled — run `ollama pull %2`</source>
        <translation>%1: running, but %2 is not pulled — run `ollama pull %2`</translation>
    </message>
    <message>
        <source>The server on local port %1 belongs to another user of this computer (user ID %2); nothing was sent to it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Ollama under your own account, or ask the other user to stop theirs.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OnboardingGuide</name>
    <message>
        <source>Welcome to Dikto</source>
        <translation>Welcome to Dikto</translation>
    </message>
    <message>
        <source>Step %1 of %2</source>
        <translation>Step %1 of %2</translation>
    </message>
    <message>
        <source>Dikto turns what you say into text in any application. Setting it up takes a minute.</source>
        <translation>Dikto turns what you say into text in any application. Setting it up takes a minute.</translation>
    </message>
    <message>
        <source>Language of the interface</source>
        <translation>Language of the interface</translation>
    </message>
    <message>
        <source>Same as the system</source>
        <translation>Same as the system</translation>
    </message>
    <message>
        <source>Dikto recognises speech on this computer, so your voice stays here. It needs one speech model for that.</source>
        <translation>Dikto recognises speech on this computer, so your voice stays here. It needs one speech model for that.</translation>
    </message>
    <message>
        <source>Recommended for this computer</source>
        <translation>Recommended for this computer</translation>
    </message>
    <message>
        <source>%1 MB download · chosen for %2 GB of memory</source>
        <translation>%1 MB download · chosen for %2 GB of memory</translation>
    </message>
    <message>
        <source>Already installed</source>
        <translation>Already installed</translation>
    </message>
    <message>
        <source>No model could be chosen for this computer. You can pick one on the Models page after the guide.</source>
        <translation>No model could be chosen for this computer. You can pick one on the Models page after the guide.</translation>
    </message>
    <message>
        <source>All set</source>
        <translation>All set</translation>
    </message>
    <message>
        <source>The download failed</source>
        <translation>The download failed</translation>
    </message>
    <message>
        <source>The download was canceled</source>
        <translation>The download was canceled</translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation>Downloading %1</translation>
    </message>
    <message>
        <source>The model is installed. Start dictating from the Dictation page, the tray icon or your shortcut.</source>
        <translation>The model is installed. Start dictating from the Dictation page, the tray icon or your shortcut.</translation>
    </message>
    <message>
        <source>You can download a speech model on the Models page at any time.</source>
        <translation>You can download a speech model on the Models page at any time.</translation>
    </message>
    <message>
        <source>Nothing was kept. You can try again now or later on the Models page.</source>
        <translation>Nothing was kept. You can try again now or later on the Models page.</translation>
    </message>
    <message>
        <source>Set up later</source>
        <translation>Set up later</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Try again</translation>
    </message>
    <message>
        <source>Start using Dikto</source>
        <translation>Start using Dikto</translation>
    </message>
    <message>
        <source>The model is installed. Start dictating from the Dictation page or your shortcut.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This also sets the language you dictate in. You can change it at any time under Settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You will dictate in %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation type="unfinished">Swedish</translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished">English</translation>
    </message>
    <message>
        <source>any of the model&apos;s languages, recognised as you speak</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OutputPage</name>
    <message>
        <source>Text output</source>
        <translation>Text output</translation>
    </message>
    <message>
        <source>Check again</source>
        <translation>Check again</translation>
    </message>
    <message>
        <source>Dikto types your text with the first method that works on this desktop, trying them from the top. If none can type, the text is copied to the clipboard and you are told, so nothing you dictate is lost.</source>
        <translation>Dikto types your text with the first method that works on this desktop, trying them from the top. If none can type, the text is copied to the clipboard and you are told, so nothing you dictate is lost.</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>Accessibility</translation>
    </message>
    <message>
        <source>Lets Dikto paste with Command+V into the application you dictated for.</source>
        <translation>Lets Dikto paste with Command+V into the application you dictated for.</translation>
    </message>
    <message>
        <source>Dikto types your text with the method marked in use. The others are not needed on this desktop.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OutputSettings</name>
    <message>
        <source>Output</source>
        <translation type="unfinished">Output</translation>
    </message>
    <message>
        <source>Deliver the text</source>
        <translation type="unfinished">Deliver the text</translation>
    </message>
    <message>
        <source>Always copy to the clipboard</source>
        <translation type="unfinished">Always copy to the clipboard</translation>
    </message>
    <message>
        <source>Paste automatically</source>
        <translation type="unfinished">Paste automatically</translation>
    </message>
    <message>
        <source>Paste into the active application with a simulated keystroke.</source>
        <translation type="unfinished">Paste into the active application with a simulated keystroke.</translation>
    </message>
    <message>
        <source>Paste key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The keys Dikto presses when it pastes a long text, and names when the text waits on the clipboard. Automatic presses Ctrl+Shift+V in terminal windows on X11 and Ctrl+V elsewhere.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PermissionRow</name>
    <message>
        <source>Allowed</source>
        <translation>Allowed</translation>
    </message>
    <message>
        <source>Not allowed</source>
        <translation>Not allowed</translation>
    </message>
    <message>
        <source>Allow…</source>
        <translation>Allow…</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>Open System Settings</translation>
    </message>
</context>
<context>
    <name>PortalHotkeyBackend</name>
    <message>
        <source>Toggle dictation</source>
        <translation>Toggle dictation</translation>
    </message>
    <message>
        <source>Push to talk</source>
        <translation>Push to talk</translation>
    </message>
</context>
<context>
    <name>ProofreadController</name>
    <message>
        <source>proofreading failed</source>
        <translation>proofreading failed</translation>
    </message>
    <message>
        <source>no API key stored for %1</source>
        <translation>no API key stored for %1</translation>
    </message>
    <message>
        <source>Add one under Cloud providers.</source>
        <translation>Add one under Cloud providers.</translation>
    </message>
</context>
<context>
    <name>ProofreadPanel</name>
    <message>
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Rewrite</source>
        <translation>Rewrite</translation>
    </message>
    <message>
        <source>Proofread with</source>
        <translation>Proofread with</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Private</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Cloud</translation>
    </message>
    <message>
        <source>The text stays on this computer.</source>
        <translation>The text stays on this computer.</translation>
    </message>
    <message>
        <source>The text is sent to %1.</source>
        <translation>The text is sent to %1.</translation>
    </message>
    <message>
        <source>Proofread</source>
        <translation>Proofread</translation>
    </message>
    <message>
        <source>Suggested changes</source>
        <translation>Suggested changes</translation>
    </message>
    <message>
        <source>Proofreading…</source>
        <translation>Proofreading…</translation>
    </message>
    <message>
        <source>Waiting for the answer…</source>
        <translation>Waiting for the answer…</translation>
    </message>
    <message>
        <source>The service answered with no text.</source>
        <translation>The service answered with no text.</translation>
    </message>
    <message>
        <source>No changes suggested.</source>
        <translation>No changes suggested.</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Reject</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>Proofreading failed: %1</source>
        <translation>Proofreading failed: %1</translation>
    </message>
</context>
<context>
    <name>ProofreadProvider</name>
    <message>
        <source>: empty response</source>
        <translation>: empty response</translation>
    </message>
    <message>
        <source>Reinstall Dikto and try again.</source>
        <translation>Reinstall Dikto and try again.</translation>
    </message>
    <message>
        <source>Bundled proofreading prompts are unavailable.</source>
        <translation>Bundled proofreading prompts are unavailable.</translation>
    </message>
    <message>
        <source>Bundled proofreading prompts are invalid.</source>
        <translation>Bundled proofreading prompts are invalid.</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>%1: authentication failed (HTTP %2)</source>
        <translation>%1: authentication failed (HTTP %2)</translation>
    </message>
    <message>
        <source>Check the API key under Cloud providers.</source>
        <translation>Check the API key under Cloud providers.</translation>
    </message>
    <message>
        <source>: the answer reached its length limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proofreading stopped early; the original text was used.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProofreadProviders</name>
    <message>
        <source>Ollama (local)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProofreadingSettings</name>
    <message>
        <source>Proofreading</source>
        <translation>Proofreading</translation>
    </message>
    <message>
        <source>Corrects each dictation with a language model before it is delivered.</source>
        <translation>Corrects each dictation with a language model before it is delivered.</translation>
    </message>
    <message>
        <source>Proofread every dictation</source>
        <translation>Proofread every dictation</translation>
    </message>
    <message>
        <source>How much to change</source>
        <translation>How much to change</translation>
    </message>
    <message>
        <source>Proofreading service</source>
        <translation>Proofreading service</translation>
    </message>
    <message>
        <source>Cloud proofreading model</source>
        <translation>Cloud proofreading model</translation>
    </message>
    <message>
        <source>Leave empty for the service&apos;s default.</source>
        <translation>Leave empty for the service&apos;s default.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Local proofreading model</source>
        <translation>Local proofreading model</translation>
    </message>
    <message>
        <source>An Ollama model name; leave empty for the default.</source>
        <translation>An Ollama model name; leave empty for the default.</translation>
    </message>
    <message>
        <source>Your own proofreading instructions</source>
        <translation>Your own proofreading instructions</translation>
    </message>
    <message>
        <source>Use built-in</source>
        <translation>Use built-in</translation>
    </message>
    <message>
        <source>When filled in, used instead of the built-in instructions for every level, by hand and automatic.</source>
        <translation>When filled in, used instead of the built-in instructions for every level, by hand and automatic.</translation>
    </message>
    <message>
        <source>For example: Keep my dialect words as they are.</source>
        <translation>For example: Keep my dialect words as they are.</translation>
    </message>
    <message>
        <source>Built-in instructions: %1</source>
        <translation>Built-in instructions: %1</translation>
    </message>
    <message>
        <source>Corrects the text with a language model before it is delivered. It waits at most %1 s plus %2 s per 100 characters for the answer, then delivers the text as spoken.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProviderKeyRow</name>
    <message>
        <source>Key stored</source>
        <translation>Key stored</translation>
    </message>
    <message>
        <source>Get a key</source>
        <translation>Get a key</translation>
    </message>
    <message>
        <source>Model: %1</source>
        <translation>Model: %1</translation>
    </message>
    <message>
        <source>Key stored — paste a new one to replace it</source>
        <translation>Key stored — paste a new one to replace it</translation>
    </message>
    <message>
        <source>Paste API key</source>
        <translation>Paste API key</translation>
    </message>
    <message>
        <source>API key for %1</source>
        <translation>API key for %1</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Testing the connection…</source>
        <translation>Testing the connection…</translation>
    </message>
</context>
<context>
    <name>RecentDictations</name>
    <message>
        <source>Recent dictations</source>
        <translation>Recent dictations</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>What you dictate appears here until Dikto quits, to copy it again.</source>
        <translation>What you dictate appears here until Dikto quits, to copy it again.</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>RecordingKeeper</name>
    <message>
        <source>The recording can no longer be saved to disk: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Free some disk space. This recording goes on in memory and is transcribed as usual, but a crash now would lose it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recording cannot be saved to disk: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check that %1 can be written and has free space. The recording goes on in memory.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecordingSettings</name>
    <message>
        <source>Recordings</source>
        <translation>Recordings</translation>
    </message>
    <message>
        <source>Saves what you dictated as an audio file.</source>
        <translation>Saves what you dictated as an audio file.</translation>
    </message>
    <message>
        <source>Saving recordings</source>
        <translation>Saving recordings</translation>
    </message>
    <message>
        <source>Recordings folder</source>
        <translation>Recordings folder</translation>
    </message>
    <message>
        <source>No folder chosen</source>
        <translation>No folder chosen</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>Recording format</source>
        <translation>Recording format</translation>
    </message>
    <message>
        <source>Folder for recordings</source>
        <translation>Folder for recordings</translation>
    </message>
    <message>
        <source>Until its text is delivered, every dictation is also kept in %1, readable only by you, so that a crash, a quit or a failed transcription loses nothing. The latest one stays there until the next dictation or until Dikto quits.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingChoices</name>
    <message>
        <source>Same as the system</source>
        <translation>Same as the system</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>Processor (CPU)</source>
        <translation>Processor (CPU)</translation>
    </message>
    <message>
        <source>NVIDIA graphics card (CUDA)</source>
        <translation>NVIDIA graphics card (CUDA)</translation>
    </message>
    <message>
        <source>Type it into the active window</source>
        <translation>Type it into the active window</translation>
    </message>
    <message>
        <source>Copy it to the clipboard</source>
        <translation>Copy it to the clipboard</translation>
    </message>
    <message>
        <source>Type it and copy it</source>
        <translation>Type it and copy it</translation>
    </message>
    <message>
        <source>Put it in Dikto&apos;s editor</source>
        <translation>Put it in Dikto&apos;s editor</translation>
    </message>
    <message>
        <source>On this computer</source>
        <translation>On this computer</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>With a local model (Ollama)</source>
        <translation>With a local model (Ollama)</translation>
    </message>
    <message>
        <source>With a cloud service</source>
        <translation>With a cloud service</translation>
    </message>
    <message>
        <source>Only mistakes</source>
        <translation>Only mistakes</translation>
    </message>
    <message>
        <source>Mistakes and style</source>
        <translation>Mistakes and style</translation>
    </message>
    <message>
        <source>Rewrite freely</source>
        <translation>Rewrite freely</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>Swedish</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Multilingual</source>
        <translation>Multilingual</translation>
    </message>
    <message>
        <source>Ask where to save</source>
        <translation>Ask where to save</translation>
    </message>
    <message>
        <source>Save in a folder</source>
        <translation>Save in a folder</translation>
    </message>
    <message>
        <source>OGG/Opus (small)</source>
        <translation>OGG/Opus (small)</translation>
    </message>
    <message>
        <source>WAV (uncompressed)</source>
        <translation>WAV (uncompressed)</translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift+Insert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Never</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After 5 minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After 15 minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After an hour</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>SettingsService</name>
    <message>
        <source>Your settings could not be saved.</source>
        <translation>Your settings could not be saved.</translation>
    </message>
    <message>
        <source>Check that %1 is writable and that the disk is not full.</source>
        <translation>Check that %1 is writable and that the disk is not full.</translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <source>Dictation language</source>
        <translation>Dictation language</translation>
    </message>
</context>
<context>
    <name>ShortcutRecorder</name>
    <message>
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Press the keys…</source>
        <translation>Press the keys…</translation>
    </message>
    <message>
        <source>Click, then press the new key combination</source>
        <translation>Click, then press the new key combination</translation>
    </message>
    <message>
        <source>Use a letter, a digit, Space or a function key.</source>
        <translation>Use a letter, a digit, Space or a function key.</translation>
    </message>
    <message>
        <source>Hold Ctrl, Alt, Shift or Super with the key.</source>
        <translation>Hold Ctrl, Alt, Shift or Super with the key.</translation>
    </message>
</context>
<context>
    <name>ShortcutSettings</name>
    <message>
        <source>Shortcuts</source>
        <translation>Shortcuts</translation>
    </message>
    <message>
        <source>Start and stop dictation with your own keys from any application. Until then, bind dikto --toggle to a shortcut in your desktop&apos;s keyboard settings.</source>
        <translation>Start and stop dictation with your own keys from any application. Until then, bind dikto --toggle to a shortcut in your desktop&apos;s keyboard settings.</translation>
    </message>
    <message>
        <source>Global shortcuts</source>
        <translation>Global shortcuts</translation>
    </message>
    <message>
        <source>Start and stop dictation from any application.</source>
        <translation>Start and stop dictation from any application.</translation>
    </message>
    <message>
        <source>Start or stop dictation</source>
        <translation>Start or stop dictation</translation>
    </message>
    <message>
        <source>Click, then press the keys.</source>
        <translation>Click, then press the keys.</translation>
    </message>
    <message>
        <source>Push to talk</source>
        <translation>Push to talk</translation>
    </message>
    <message>
        <source>Listens while the keys are held down.</source>
        <translation>Listens while the keys are held down.</translation>
    </message>
    <message>
        <source>Double-tap a modifier key</source>
        <translation>Double-tap a modifier key</translation>
    </message>
    <message>
        <source>Works on every desktop, but reads the keyboard directly. Asks first.</source>
        <translation>Works on every desktop, but reads the keyboard directly. Asks first.</translation>
    </message>
    <message>
        <source>Double-tap Command</source>
        <translation>Double-tap Command</translation>
    </message>
    <message>
        <source>Fallback shortcut</source>
        <translation>Fallback shortcut</translation>
    </message>
    <message>
        <source>Input Monitoring</source>
        <translation>Input Monitoring</translation>
    </message>
    <message>
        <source>Lets Dikto notice the Command double tap and the fallback shortcut in other applications.</source>
        <translation>Lets Dikto notice the Command double tap and the fallback shortcut in other applications.</translation>
    </message>
    <message>
        <source>How shortcuts reach Dikto</source>
        <translation>How shortcuts reach Dikto</translation>
    </message>
    <message>
        <source>Check again</source>
        <translation>Check again</translation>
    </message>
    <message>
        <source>None of these works here yet. Until one does, bind the command dikto --toggle to a shortcut in your desktop&apos;s keyboard settings.</source>
        <translation>None of these works here yet. Until one does, bind the command dikto --toggle to a shortcut in your desktop&apos;s keyboard settings.</translation>
    </message>
    <message>
        <source>Global shortcuts are off. The command dikto --toggle still starts and stops dictation, for example from a desktop shortcut.</source>
        <translation>Global shortcuts are off. The command dikto --toggle still starts and stops dictation, for example from a desktop shortcut.</translation>
    </message>
    <message>
        <source>Let Dikto read the keyboard?</source>
        <translation>Let Dikto read the keyboard?</translation>
    </message>
    <message>
        <source>To notice a double tap anywhere, Dikto reads the keyboard devices of this computer directly. It can then see every key you press, in every application, passwords included. Dikto only looks for the double tap and neither keeps nor sends any key.

This needs your account in the input group, which lets every program you run read the keyboard too:
sudo usermod -aG input $USER
then log out and in again.</source>
        <translation>To notice a double tap anywhere, Dikto reads the keyboard devices of this computer directly. It can then see every key you press, in every application, passwords included. Dikto only looks for the double tap and neither keeps nor sends any key.

This needs your account in the input group, which lets every program you run read the keyboard too:
sudo usermod -aG input $USER
then log out and in again.</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Allow</translation>
    </message>
</context>
<context>
    <name>StatusBadge</name>
    <message>
        <source>Ready</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>Limited</source>
        <translation>Limited</translation>
    </message>
    <message>
        <source>Unavailable</source>
        <translation>Unavailable</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>Idle</source>
        <translation>Idle</translation>
    </message>
    <message>
        <source>Listening</source>
        <translation>Listening</translation>
    </message>
    <message>
        <source>Transcribing</source>
        <translation>Transcribing</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Show window</source>
        <translation>Show window</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Dikto — %1</source>
        <translation>Dikto — %1</translation>
    </message>
    <message>
        <source>Language: %1 — switch to %2</source>
        <translation>Language: %1 — switch to %2</translation>
    </message>
    <message>
        <source>Stop dictation</source>
        <translation>Stop dictation</translation>
    </message>
    <message>
        <source>Start dictation</source>
        <translation>Start dictation</translation>
    </message>
    <message>
        <source>Cancel dictation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dictations waiting: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transcribe the failed recording again</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UnfinishedRecordingsCard</name>
    <message>
        <source>Recordings without their text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing you said is lost. Transcribe a recording into the editor below (to use another engine or model, choose it first), save it as a file, or discard it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try again</source>
        <translation type="unfinished">Try again</translation>
    </message>
    <message>
        <source>Transcribe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save recording</source>
        <translation type="unfinished">Save recording</translation>
    </message>
    <message>
        <source>WAV audio (*.wav)</source>
        <translation type="unfinished">WAV audio (*.wav)</translation>
    </message>
    <message>
        <source>Ogg Opus audio (*.ogg)</source>
        <translation type="unfinished">Ogg Opus audio (*.ogg)</translation>
    </message>
    <message>
        <source>Discard this recording?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its audio is deleted from this computer. This cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UsageController</name>
    <message>
        <source>Usage tracking is unavailable: %1</source>
        <translation>Usage tracking is unavailable: %1</translation>
    </message>
    <message>
        <source>the usage record could not be opened</source>
        <translation>the usage record could not be opened</translation>
    </message>
    <message>
        <source>Move or delete %1 and restart Dikto; a new, empty record is created.</source>
        <translation>Move or delete %1 and restart Dikto; a new, empty record is created.</translation>
    </message>
    <message>
        <source>Estimates from published list prices; your provider&apos;s bill is what counts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The usage record could not be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close other programs that use %1 and open this window again; if it stays, move the file away and restart Dikto.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The usage record could not be cleared: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close other programs that use %1 and try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UsageDialog</name>
    <message>
        <source>This computer</source>
        <translation>This computer</translation>
    </message>
    <message>
        <source>Usage and costs</source>
        <translation>Usage and costs</translation>
    </message>
    <message>
        <source>Usage tracking is off: nothing new is recorded. Turn it on under Settings → Usage.</source>
        <translation>Usage tracking is off: nothing new is recorded. Turn it on under Settings → Usage.</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Requests</source>
        <translation>Requests</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Tokens</source>
        <translation>Tokens</translation>
    </message>
    <message>
        <source>Cost</source>
        <translation>Cost</translation>
    </message>
    <message>
        <source>Nothing has been recorded yet.</source>
        <translation>Nothing has been recorded yet.</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Total: %1</translation>
    </message>
    <message>
        <source>Total: no exchange rate for %1 could be had; try again later or choose USD.</source>
        <translation>Total: no exchange rate for %1 could be had; try again later or choose USD.</translation>
    </message>
    <message>
        <source>Show costs in</source>
        <translation>Show costs in</translation>
    </message>
    <message>
        <source>Exchange rates of %1.</source>
        <translation>Exchange rates of %1.</translation>
    </message>
    <message>
        <source>Rates by &lt;a href=&quot;%1&quot;&gt;Exchange Rate API&lt;/a&gt; and the European Central Bank.</source>
        <translation>Rates by &lt;a href=&quot;%1&quot;&gt;Exchange Rate API&lt;/a&gt; and the European Central Bank.</translation>
    </message>
    <message>
        <source>Amounts marked ≈ are estimates from published prices as of %1.</source>
        <translation>Amounts marked ≈ are estimates from published prices as of %1.</translation>
    </message>
    <message>
        <source>Delete records…</source>
        <translation>Delete records…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Delete all usage records?</source>
        <translation>Delete all usage records?</translation>
    </message>
    <message>
        <source>Every recorded request is deleted from this computer. This cannot be undone.</source>
        <translation>Every recorded request is deleted from this computer. This cannot be undone.</translation>
    </message>
    <message>
        <source>Delete all</source>
        <translation>Delete all</translation>
    </message>
    <message>
        <source>Total: updating exchange rates…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating exchange rates…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UsageSettings</name>
    <message>
        <source>Usage</source>
        <translation>Usage</translation>
    </message>
    <message>
        <source>Counts audio time and tokens per cloud service on this computer, with what they cost.</source>
        <translation>Counts audio time and tokens per cloud service on this computer, with what they cost.</translation>
    </message>
    <message>
        <source>Track usage and costs</source>
        <translation>Track usage and costs</translation>
    </message>
    <message>
        <source>Counts audio time and tokens per service on this computer.</source>
        <translation>Counts audio time and tokens per service on this computer.</translation>
    </message>
    <message>
        <source>Show costs in</source>
        <translation>Show costs in</translation>
    </message>
    <message>
        <source>Recorded usage</source>
        <translation>Recorded usage</translation>
    </message>
    <message>
        <source>Daily totals per service, with costs.</source>
        <translation>Daily totals per service, with costs.</translation>
    </message>
    <message>
        <source>Show usage…</source>
        <translation>Show usage…</translation>
    </message>
</context>
<context>
    <name>WhisperCppEngine</name>
    <message>
        <source>model file missing: %1</source>
        <translation>model file missing: %1</translation>
    </message>
    <message>
        <source>Download the model from the Models page first.</source>
        <translation>Download the model from the Models page first.</translation>
    </message>
    <message>
        <source>The whisper.cpp runtime is not installed: %1</source>
        <translation>The whisper.cpp runtime is not installed: %1</translation>
    </message>
    <message>
        <source>Install the optional local speech-to-text component of dikto (the whisper.cpp library libwhisper.so.1).</source>
        <translation>Install the optional local speech-to-text component of dikto (the whisper.cpp library libwhisper.so.1).</translation>
    </message>
    <message>
        <source>Could not load the model file %1: it is damaged, incomplete or not a whisper.cpp model.</source>
        <translation>Could not load the model file %1: it is damaged, incomplete or not a whisper.cpp model.</translation>
    </message>
    <message>
        <source>whisper.cpp could not transcribe the audio (error %1).</source>
        <translation>whisper.cpp could not transcribe the audio (error %1).</translation>
    </message>
    <message>
        <source>whisper.cpp could not prepare a transcription: the computer may be out of memory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close other programs or choose a smaller model, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WorkerChild</name>
    <message>
        <source>The optional engines run only on Linux for now; choose a whisper.cpp model or a cloud service instead.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
