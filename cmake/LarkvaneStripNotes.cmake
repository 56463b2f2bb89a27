# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Larkvane developers
# larkvane_strip_notes(TARGET COMPONENT): when the installation strips (cpack with
# CPACK_STRIP_FILES, `cmake --install --strip`), also drop the .comment and .note sections
# of the installed program, as Debian's dh_strip does; plain `strip` leaves them.
function(larkvane_strip_notes target component)
    if(NOT CMAKE_STRIP)
        return()
    endif()
    install(CODE "
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(
                COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${target}>\"
                COMMAND_ERROR_IS_FATAL ANY)
        endif()"
        COMPONENT ${component})
endfunction()
