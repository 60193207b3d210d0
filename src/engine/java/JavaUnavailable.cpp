// The Java bridge of a build without JNI: there is never a VM, every object stays empty.
#include "engine/core/Log.h"
#include "engine/java/JavaObject.h"
#include "engine/java/JavaVm.h"

namespace kelp {

JavaObject::~JavaObject() = default;
JavaObject::JavaObject(JavaObject&&) noexcept = default;
JavaObject& JavaObject::operator=(JavaObject&&) noexcept = default;
bool JavaObject::Call(std::string_view, std::initializer_list<std::string_view>) const { return false; }
JavaObject JavaObject::Hold(JavaVM_*, _jobject*) { return {}; }

JavaClass::JavaClass(std::string_view name) : m_name(name) {
    Log::Error("JavaClass " + m_name + ": this build has no Java bridge (JNI was not found)");
}
JavaObject JavaClass::GetStatic(std::string_view) const { return {}; }

bool JavaVm::Start(const Options&, std::string& error) {
    error = "Java VM: this build has no Java bridge (JNI was not found; install openjdk-17-jdk-headless)";
    return false;
}
bool JavaVm::Running() { return false; }
std::string JavaVm::PlayerClass() { return {}; }

} // namespace kelp
