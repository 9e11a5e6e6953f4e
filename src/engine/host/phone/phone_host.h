#pragma once
// The phone's host: JNI calls on the game's Android activity. Every call reads the activity
// afresh from the static field "currentActivity" of the activity class, invokes the method by
// name (no arguments: "()V"; three strings: "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
// releases every local reference it made on every path, and clears any Java exception it raised
// before it reports the failure as a HostCallError. Strings cross as UTF-16.
//
// The answer path: RegisterAnswerMethod binds the activity class's
//   static native void nativeSendMessage(String objectName, String operation, String value)
// to Host::Answer, callable from any Java thread. docs/phone-host.md tells how an Android build
// sets this up. This library is linked by the phone build and its test only, never by the
// desktop program, and links no Java library itself (the VM is handed in).

#include <jni.h>

#include <string>
#include <string_view>

#include "engine/host/host_activity.h"

namespace eng {

class PhoneHost : public HostActivity {
 public:
  /// The static field of the activity class that holds the running activity (of the class's type).
  static constexpr const char* kActivityField = "currentActivity";

  /// Calls go through `vm` on the calling thread, which must be attached to it (the game's main
  /// thread on a phone is a Java thread), to the activity held by `activityClass` (the game's
  /// activity class, its binary name with slashes).
  PhoneHost(JavaVM* vm, std::string activityClass);

  void Call(std::string_view method) override;
  void Call(std::string_view method, const HostArguments& args) override;

  /// Binds `nativeSendMessage` of `activityClass` to the host's answer path. False with the reason
  /// in `error` (and no Java exception left pending) when the class or the method is missing.
  static bool RegisterAnswerMethod(JNIEnv* env, const char* activityClass, std::string* error = nullptr);

 private:
  void Invoke(std::string_view method, const HostArguments* args);

  JavaVM* vm_;
  std::string activityClass_;
  std::string fieldSignature_;
};

}  // namespace eng
