;; GENIE1.ASP - head of the quote capture for GEnie.
;; ZQT/2 copies this file unchanged to the start of the generated script.
;; Set your own dial string, user id and password in the communications
;; program's dialing directory; nothing secret is kept in this file.
proc main
   capture on                    ; everything received goes to the capture log
   transmit "^M"
   waitfor "Service" 30
   transmit "QUOTES^M"
