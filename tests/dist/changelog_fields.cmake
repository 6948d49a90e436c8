# cmake -DCHANGELOG=FILE -P changelog_fields.cmake: what the build reads from a changelog, one
# "version epoch date" line per entry, newest first.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/debianfields.cmake)
lesson_read_changelog(${CHANGELOG})
string(REGEX MATCHALL "version=\"[^\"]*\" date=\"[^\"]*\"" releases "${LESSON_RELEASES}")
foreach(release epoch IN ZIP_LISTS releases LESSON_CHANGELOG_EPOCHS)
    string(REGEX REPLACE "version=\"([^\"]*)\" date=\"([^\"]*)\"" "\\1 ${epoch} \\2" line "${release}")
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${line}")
endforeach()
