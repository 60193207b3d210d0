# The Java test host, compiled by javac into KELP_JAVA_TEST_HOST (target java_test_host), for the
# JVM tests and the Java bridge benchmarks. KELP_HAVE_JAVA_TEST_HOST is false without a JDK.
set(KELP_HAVE_JAVA_TEST_HOST FALSE)
find_package(Java COMPONENTS Development)
if(JNI_FOUND AND Java_JAVAC_EXECUTABLE)
  set(KELP_HAVE_JAVA_TEST_HOST TRUE)
  set(KELP_JAVA_TEST_HOST ${CMAKE_BINARY_DIR}/java_test_host)
  if(NOT TARGET java_test_host)
    file(GLOB host_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/java/kelp/test/*.java)
    add_custom_command(OUTPUT ${KELP_JAVA_TEST_HOST}/kelp/test/TestPlayer.class
                       COMMAND ${Java_JAVAC_EXECUTABLE} -Xlint:all -Werror --release 17 -d ${KELP_JAVA_TEST_HOST} ${host_sources}
                       DEPENDS ${host_sources}
                       COMMENT "Compiling the Java test host")
    add_custom_target(java_test_host ALL DEPENDS ${KELP_JAVA_TEST_HOST}/kelp/test/TestPlayer.class)
  endif()
endif()
