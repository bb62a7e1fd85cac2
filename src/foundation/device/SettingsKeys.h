#pragma once

#include "engine/device/ConfigResource.h"
#include "engine/device/Prefs.h"

#include <string_view>

/// Every value the game keeps across a restart, with the value it reads as while absent, and the keys
/// of the configuration resource. Read and write them through `Prefs` and `ConfigResource`:
/// `prefs.GetInt(SettingsKeys::kVibrating)` is 1 on a fresh install.
namespace Pellucor::SettingsKeys {

// Sound (1 muted, 0 not).
inline constexpr IntSetting kMusicMute{"musicMute", 0};
inline constexpr IntSetting kSoundMute{"soundMute", 0};

/// 1 on, 0 off. The match HUD writes the 1 back at its start when it is absent.
inline constexpr IntSetting kVibrating{"vibrating", 1};

/// The chosen graphics quality level. No fixed default: absent, it reads as the engine's current level
/// (`app.qualityLevel`), so pass that as the default.
inline constexpr std::string_view kQuality = "quality";

// Shot controls.
/// 1 on, 0 off: tap the table to aim.
inline constexpr IntSetting kTapToAim{"tap to aim", 0};
/// 1 on, 0 off: show the aiming wheel.
inline constexpr IntSetting kAimingWheel{"aiming wheel", 0};
/// 0 slow, 1 normal, 2 fast; the match data writes it back at its start.
inline constexpr IntSetting kCueSensitivity{"cue sensitivity", 1};
/// Side of the power bar, 0 left, 1 right; the aiming wheel takes the other side.
inline constexpr IntSetting kPowerbarLocation{"powerbar location", 0};
/// 0 upright, 1 turned a quarter turn. Nothing writes it.
inline constexpr IntSetting kPowerbarOrientation{"powerbar orientation", 0};

// Hints and tutorials: 1 once shown, finished or skipped.
inline constexpr IntSetting kTutorialRotateHand{"TutorialRotateHand", 0};
inline constexpr IntSetting kTutorialShotHand{"TutorialShotHand", 0};
inline constexpr IntSetting kTutorialMenuDisplay{"TutorialMenuDisplay", 0};
inline constexpr IntSetting kTutorialGameDisplay{"TutorialGameDisplay", 0};

/// 1: reminder notifications off.
inline constexpr IntSetting kNotifOff{"NotifOff", 0};

// Account.
/// The refresh token of the signed-in account, or the guest or test game id that marks that no account
/// is stored. A credential: Prefs keeps it in the protected secret store.
inline constexpr StringSetting kAuthToken{"auth-token", ""};
/// 1 when the account was signed in or bound with Google.
inline constexpr IntSetting kIsGoogle{"isGoogle", 0};

// The rejoin record of the last match server this client started to connect to.
/// Server address.
inline constexpr StringSetting kRejoinIp{"Rejoin_Ip", ""};
/// Server port; a record is present when this is not 0.
inline constexpr IntSetting kRejoinPort{"Rejoin_Port", 0};
/// Local date and time of the connection start, in the device's general date-and-time form.
inline constexpr StringSetting kRejoinTime{"Rejoin_Time", ""};
/// Player session id. A credential: Prefs keeps it in the protected secret store.
inline constexpr StringSetting kRejoinPlayerSessionId{"Rejoin_playerSessionId", ""};
/// The four rejoin keys, which are always deleted together.
inline constexpr std::string_view kRejoinKeys[] = {kRejoinIp.key, kRejoinPort.key, kRejoinTime.key,
                                                   kRejoinPlayerSessionId.key};

static_assert(Prefs::IsCredentialKey(kAuthToken.key) && Prefs::IsCredentialKey(kRejoinPlayerSessionId.key),
              "credentials must go to the secret store");

} // namespace Pellucor::SettingsKeys

/// The keys of the "env" configuration resource, with the value each reader keeps when a key is missing.
namespace Pellucor::ConfigKeys {

/// Base URL of the backend REST service; endpoint paths are appended directly.
inline constexpr ConfigKey kApiHost{"API_HOST"};
/// URL of the backend's web-socket push channel.
inline constexpr ConfigKey kApiWss{"API_WSS"};
/// Bearer key sent with backend requests.
inline constexpr ConfigKey kApiBearer{"API_BEARER"};
/// Text appended to the password of an e-mail sign-in.
inline constexpr ConfigKey kApiSalt{"API_SALT"};
/// Web client id for Google sign-in.
inline constexpr ConfigKey kWebClientId{"WebClientId", ""};
/// Matchmaking configuration name.
inline constexpr ConfigKey kConfigFlexMatch{"ConfigFlexMatch", "YourMatchConfig"};
/// Game-session placement queue name.
inline constexpr ConfigKey kGameSessionQueue{"GameSessionQueue", "YourMatchConfig"};

} // namespace Pellucor::ConfigKeys
