#include "engine/host/phone/phone_host.h"

#include <utility>

#include "engine/host/utf16.h"

namespace eng {
namespace {

constexpr const char* kNoArguments = "()V";
constexpr const char* kThreeStrings = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

/// A JNI local reference, deleted when it goes out of scope (also while an exception unwinds).
template <class T>
class LocalRef {
 public:
  LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
  ~LocalRef() {
    if (ref_) env_->DeleteLocalRef(ref_);  // allowed with a Java exception pending
  }
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  T get() const { return ref_; }
  explicit operator bool() const { return ref_ != nullptr; }

 private:
  JNIEnv* env_;
  T ref_;
};

/// The text of a Java string; "" for null. Clears any exception it raises.
std::string ReadString(JNIEnv* env, jstring s) {
  if (!s) return {};
  jsize n = env->GetStringLength(s);
  std::u16string units(static_cast<std::size_t>(n), u'\0');
  if (n > 0) env->GetStringRegion(s, 0, n, reinterpret_cast<jchar*>(units.data()));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return {};
  }
  return Utf16ToUtf8(units);
}

/// `throwable.toString()`, or "" if that fails too. Leaves no exception pending.
std::string Describe(JNIEnv* env, jthrowable throwable) {
  LocalRef<jclass> cls(env, env->GetObjectClass(throwable));
  jmethodID toString = env->GetMethodID(cls.get(), "toString", "()Ljava/lang/String;");
  if (env->ExceptionCheck() || !toString) {
    env->ExceptionClear();
    return {};
  }
  LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(throwable, toString)));
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return {};
  }
  return ReadString(env, text.get());
}

/// Throws a HostCallError about `what` if a Java exception is pending, after clearing it.
void Check(JNIEnv* env, const std::string& what) {
  if (!env->ExceptionCheck()) return;
  LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
  env->ExceptionClear();
  std::string detail = thrown ? Describe(env, thrown.get()) : std::string();
  throw HostCallError(what + (detail.empty() ? "" : ": " + detail));
}

/// Method names go to the VM in its modified UTF-8, which is UTF-8 itself without NUL and
/// characters past U+FFFF.
bool PlainName(std::string_view name) {
  if (name.empty() || !IsValidUtf8(name)) return false;
  for (unsigned char c : name)
    if (c == 0 || c >= 0xF0) return false;
  return true;
}

jstring NewJavaString(JNIEnv* env, const std::string& text) {
  std::u16string units = Utf8ToUtf16(text);
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

void JNICALL NativeSendMessage(JNIEnv* env, jclass, jstring objectName, jstring operation, jstring value) {
  try {
    std::string object = ReadString(env, objectName);
    std::string op = ReadString(env, operation);
    std::string v = ReadString(env, value);
    Host::Answer(std::move(object), std::move(op), std::move(v));
  } catch (...) {
    // Nothing may unwind into the VM; an answer lost for want of memory is a host that did not answer.
  }
}

}  // namespace

PhoneHost::PhoneHost(JavaVM* vm, std::string activityClass)
    : vm_(vm), activityClass_(std::move(activityClass)), fieldSignature_("L" + activityClass_ + ";") {}

void PhoneHost::Call(std::string_view method) { Invoke(method, nullptr); }

void PhoneHost::Call(std::string_view method, const HostArguments& args) { Invoke(method, &args); }

void PhoneHost::Invoke(std::string_view method, const HostArguments* args) {
  if (!vm_) throw HostCallError("No Java VM");
  JNIEnv* env = nullptr;
  if (vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK || !env)
    throw HostCallError("This thread is not attached to the Java VM");
  const std::string name(method);
  if (!PlainName(name)) throw HostCallError("Not a method name: " + name);

  // 1. The activity class and its static field "currentActivity", read afresh.
  LocalRef<jclass> cls(env, env->FindClass(activityClass_.c_str()));
  Check(env, "No class " + activityClass_);
  if (!cls) throw HostCallError("No class " + activityClass_);
  jfieldID field = env->GetStaticFieldID(cls.get(), kActivityField, fieldSignature_.c_str());
  Check(env, "No static field " + std::string(kActivityField) + " in " + activityClass_);
  LocalRef<jobject> activity(env, env->GetStaticObjectField(cls.get(), field));
  Check(env, "Cannot read " + std::string(kActivityField));
  if (!activity) throw HostCallError(std::string(kActivityField) + " is null");

  // 2. The method by name on the activity's own class, invoked.
  LocalRef<jclass> activityClass(env, env->GetObjectClass(activity.get()));
  jmethodID mid = env->GetMethodID(activityClass.get(), name.c_str(), args ? kThreeStrings : kNoArguments);
  Check(env, "No method " + name + (args ? kThreeStrings : kNoArguments));
  if (!args) {
    env->CallVoidMethod(activity.get(), mid);
    Check(env, name + " threw");
    return;
  }
  LocalRef<jstring> a(env, NewJavaString(env, (*args)[0]));
  Check(env, "Cannot pass the arguments of " + name);
  LocalRef<jstring> b(env, NewJavaString(env, (*args)[1]));
  Check(env, "Cannot pass the arguments of " + name);
  LocalRef<jstring> c(env, NewJavaString(env, (*args)[2]));
  Check(env, "Cannot pass the arguments of " + name);
  env->CallVoidMethod(activity.get(), mid, a.get(), b.get(), c.get());
  Check(env, name + " threw");
  // 3. Every local reference made here is released as the scope ends, on this path and on
  // every throwing one above.
}

bool PhoneHost::RegisterAnswerMethod(JNIEnv* env, const char* activityClass, std::string* error) {
  auto fail = [&](std::string why) {
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (error) *error = std::move(why);
    return false;
  };
  LocalRef<jclass> cls(env, env->FindClass(activityClass));
  if (env->ExceptionCheck() || !cls) return fail(std::string("No class ") + activityClass);
  JNINativeMethod method{const_cast<char*>("nativeSendMessage"), const_cast<char*>(kThreeStrings),
                         reinterpret_cast<void*>(&NativeSendMessage)};
  if (env->RegisterNatives(cls.get(), &method, 1) != JNI_OK || env->ExceptionCheck())
    return fail(std::string("No static native void nativeSendMessage(String, String, String) in ") + activityClass);
  return true;
}

}  // namespace eng
