# Reads the package's facts from debian/, so that the metadata, the manual page and the CPack
# package say what the source package says: the version history from debian/changelog, the
# maintainer, dependencies and description from debian/control.

# lesson_control_field(OUT FIELD): FIELD of debian/control (continuation lines joined by a
# newline, each without its leading blank); empty when the field is absent.
function(lesson_control_field out field)
    file(READ ${PROJECT_SOURCE_DIR}/debian/control control)
    string(REGEX MATCH "(^|\n)${field}:[^\n]*(\n [^\n]*)*" value "${control}")
    string(REGEX REPLACE "^\n?${field}:[ ]*" "" value "${value}")
    string(REGEX REPLACE "\n " "\n" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# lesson_control_relations(OUT FIELD): a relation field as one line, without the substitution
# variables that debhelper fills in (${shlibs:Depends} and the like).
function(lesson_control_relations out field)
    lesson_control_field(value ${field})
    string(REGEX REPLACE "\\\${[^}]*}" "" value "${value}")
    string(REGEX REPLACE "[ \n]*,[ \n,]*" ", " value "${value}")
    string(REGEX REPLACE "^, |, $" "" value "${value}")
    string(STRIP "${value}" value)
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Seconds since 1970 of a civil date and time in UTC (the proleptic Gregorian calendar counted
# in 400-year eras; years from 1 on).
function(lesson_epoch out year month day hour minute second)
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
        math(EXPR month "${month} + 9")
    else()
        math(EXPR month "${month} - 3")
    endif()
    math(EXPR era "${year} / 400")
    math(EXPR yoe "${year} - ${era} * 400")
    math(EXPR doy "(153 * ${month} + 2) / 5 + ${day} - 1")
    math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
    math(EXPR days "${era} * 146097 + ${doe} - 719468")
    math(EXPR epoch "${days} * 86400 + ${hour} * 3600 + ${minute} * 60 + ${second}")
    set(${out} ${epoch} PARENT_SCOPE)
endfunction()

# lesson_read_changelog(FILE) reads a Debian changelog. Sets LESSON_CHANGELOG_VERSION and
# LESSON_CHANGELOG_EPOCH (the newest entry's version and time, what dpkg-parsechangelog calls
# Version and Timestamp),
# LESSON_RELEASE_DATE (its day in UTC, YYYY-MM-DD, as SOURCE_DATE_EPOCH gives it),
# LESSON_CHANGELOG_EPOCHS (every entry's time, newest first) and LESSON_RELEASES (one AppStream
# <release> line per entry, newest first).
function(lesson_read_changelog file)
    file(STRINGS ${file} lines)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    # The trailer: " -- Name <mail>  Tue, 22 Dec 2026 12:00:00 +0000".
    set(day_month_year "[A-Z][a-z][a-z], +([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+)")
    set(time_zone "([0-9]+):([0-9]+):([0-9]+) ([+-])([0-9][0-9])([0-9][0-9])")
    set(versions)
    set(epochs)
    set(releases "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^[a-z0-9][a-z0-9.+-]* \\(([^)]+)\\) ")
            list(APPEND versions ${CMAKE_MATCH_1})
        elseif(line MATCHES "^ -- .*  ${day_month_year} ${time_zone}$")
            # Every match copied first: each regular expression below resets CMAKE_MATCH_n.
            set(fields)
            foreach(i RANGE 1 9)
                list(APPEND fields "${CMAKE_MATCH_${i}}")
            endforeach()
            list(GET fields 1 month_name)
            list(FIND months ${month_name} month)
            math(EXPR month "${month} + 1")
            list(GET fields 6 sign)
            set(numbers)
            foreach(i 0 2 3 4 5 7 8)
                list(GET fields ${i} n)
                # Without leading zeros: math() must not be handed 08 or 09.
                string(REGEX REPLACE "^0+([0-9])" "\\1" n "${n}")
                list(APPEND numbers ${n})
            endforeach()
            list(POP_FRONT numbers day year hour minute second zone_hours zone_minutes)
            lesson_epoch(epoch ${year} ${month} ${day} ${hour} ${minute} ${second})
            # The entry gives local time; UTC is that less the zone's offset.
            math(EXPR offset "${zone_hours} * 3600 + ${zone_minutes} * 60")
            if(sign STREQUAL "+")
                math(EXPR epoch "${epoch} - ${offset}")
            else()
                math(EXPR epoch "${epoch} + ${offset}")
            endif()
            list(APPEND epochs ${epoch})
            list(LENGTH versions count)
            list(GET versions -1 version)
            if(count EQUAL 1)
                set(LESSON_CHANGELOG_VERSION ${version} PARENT_SCOPE)
                set(LESSON_CHANGELOG_EPOCH ${epoch} PARENT_SCOPE)
            endif()
            # The release's day in UTC.
            math(EXPR days "${epoch} / 86400")
            lesson_civil_day(date ${days})
            if(count EQUAL 1)
                set(LESSON_RELEASE_DATE ${date} PARENT_SCOPE)
            endif()
            string(APPEND releases
                   "    <release version=\"${version}\" date=\"${date}\"/>\n")
        endif()
    endforeach()
    if(NOT versions)
        message(FATAL_ERROR "${file}: no entry")
    endif()
    string(REGEX REPLACE "\n$" "" releases "${releases}")
    set(LESSON_RELEASES "${releases}" PARENT_SCOPE)
    set(LESSON_CHANGELOG_EPOCHS "${epochs}" PARENT_SCOPE)
endfunction()

# The civil date YYYY-MM-DD of a count of days since 1970-01-01.
function(lesson_civil_day out days)
    math(EXPR z "${days} + 719468")
    math(EXPR era "${z} / 146097")
    math(EXPR doe "${z} - ${era} * 146097")
    math(EXPR yoe "(${doe} - ${doe} / 1460 + ${doe} / 36524 - ${doe} / 146096) / 365")
    math(EXPR year "${yoe} + ${era} * 400")
    math(EXPR doy "${doe} - (365 * ${yoe} + ${yoe} / 4 - ${yoe} / 100)")
    math(EXPR mp "(5 * ${doy} + 2) / 153")
    math(EXPR day "${doy} - (153 * ${mp} + 2) / 5 + 1")
    if(mp LESS 10)
        math(EXPR month "${mp} + 3")
    else()
        math(EXPR month "${mp} - 9")
        math(EXPR year "${year} + 1")
    endif()
    if(month LESS 10)
        set(month 0${month})
    endif()
    if(day LESS 10)
        set(day 0${day})
    endif()
    set(${out} "${year}-${month}-${day}" PARENT_SCOPE)
endfunction()
