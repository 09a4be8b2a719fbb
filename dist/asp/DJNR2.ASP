;; DJNR2.ASP - body, repeated until every stock of the list is named.
;; $$S1 and $$S2 are replaced by the symbols of the next stocks.
   waitfor "?" 20
   transmit "$$S1^M"
   waitfor "?" 20
   transmit "$$S2^M"
